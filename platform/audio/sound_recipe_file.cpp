#include "platform/audio/sound_recipe_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/audio/audio_clip.h"
#include "platform/core/json.h"

namespace lumivar {

namespace {

struct WaveformName {
    const char* name;
    Waveform waveform;
};
constexpr WaveformName kWaveforms[] = {
    {"sine", Waveform::Sine},   {"square", Waveform::Square}, {"saw", Waveform::Saw},
    {"triangle", Waveform::Triangle}, {"noise", Waveform::Noise}, {"pink", Waveform::Pink},
    {"brown", Waveform::Brown}, {"crackle", Waveform::Crackle},
};

struct NumberField {
    const char* key;
    float SoundLayer::*field;
    float min;
    float max;
};
// Bounds that keep a recipe from asking for what no ear wants (a minute-long
// attack, a 100 kHz tone) and from overflowing the renderer.
constexpr NumberField kLayerNumbers[] = {
    {"volume", &SoundLayer::volume, 0.0f, 4.0f},
    {"delay", &SoundLayer::delay, 0.0f, 60.0f},
    {"attack", &SoundLayer::attack, 0.0f, 60.0f},
    {"sustain", &SoundLayer::sustain, 0.0f, 120.0f},
    {"decay", &SoundLayer::decay, 0.0f, 60.0f},
    {"punch", &SoundLayer::punch, 0.0f, 4.0f},
    {"pitch", &SoundLayer::pitch, 0.0f, 20000.0f},
    {"slide", &SoundLayer::slide, -40.0f, 40.0f},
    {"vibratoDepth", &SoundLayer::vibratoDepth, 0.0f, 24.0f},
    {"vibratoRate", &SoundLayer::vibratoRate, 0.0f, 200.0f},
    {"duty", &SoundLayer::duty, 0.01f, 0.99f},
    {"lowpass", &SoundLayer::lowpass, 0.0f, 20000.0f},
    {"lowpassEnd", &SoundLayer::lowpassEnd, 10.0f, 20000.0f},
    {"highpass", &SoundLayer::highpass, 0.0f, 20000.0f},
    {"highpassEnd", &SoundLayer::highpassEnd, 10.0f, 20000.0f},
    {"resonance", &SoundLayer::resonance, 0.1f, 30.0f},
    {"tremoloDepth", &SoundLayer::tremoloDepth, 0.0f, 1.0f},
    {"tremoloRate", &SoundLayer::tremoloRate, 0.0f, 200.0f},
    {"density", &SoundLayer::density, 0.0f, 20000.0f},
    {"every", &SoundLayer::every, 0.0f, 60.0f},
    {"jitter", &SoundLayer::jitter, 0.0f, 1.0f},
};

constexpr float kMaxSoundSeconds = 120.0f;

class RecipeReader {
public:
    RecipeReader(const std::string& path, std::vector<std::string>& errors) : path_(path), errors_(errors) {}

    bool Fail(int line, const std::string& sound, const std::string& field, const std::string& what) {
        std::string message = path_ + ":" + std::to_string(line) + ": sound '" + sound + "'";
        if (!field.empty()) message += ": field '" + field + "'";
        errors_.push_back(message + ": " + what);
        return false;
    }

    bool Number(const JsonValue& value, const std::string& sound, const std::string& key, float min, float max,
                float& out) {
        if (value.kind != JsonKind::Number || !std::isfinite(value.number))
            return Fail(value.line, sound, key, std::string("must be a number, found ") + JsonKindName(value.kind));
        if (value.number < min || value.number > max)
            return Fail(value.line, sound, key,
                        "must be from " + FormatJsonNumber(min) + " to " + FormatJsonNumber(max));
        out = static_cast<float>(value.number);
        return true;
    }

    bool Layer(const JsonValue& json, const std::string& sound, SoundLayer& layer) {
        if (json.kind != JsonKind::Object) return Fail(json.line, sound, "layers", "each layer must be an object");
        bool good = true;
        for (const JsonMember& member : json.members) {
            const JsonValue& value = member.value;
            if (member.key == "source") {
                const auto* found = std::find_if(std::begin(kWaveforms), std::end(kWaveforms),
                                                 [&](const WaveformName& w) { return value.string == w.name; });
                if (value.kind != JsonKind::String || found == std::end(kWaveforms)) {
                    good = Fail(value.line, sound, "source",
                                "must be one of sine, square, saw, triangle, noise, pink, brown, crackle");
                    continue;
                }
                layer.source = found->waveform;
                if (json.Find("pitch") == nullptr && found->waveform >= Waveform::Noise) layer.pitch = 0.0f;
            } else if (member.key == "repeat") {
                if (!value.IsInteger() || value.integer < 1 || value.integer > 1000) {
                    good = Fail(value.line, sound, "repeat", "must be a whole number from 1 to 1000");
                    continue;
                }
                layer.repeat = static_cast<int>(value.integer);
            } else if (member.key == "detune") {
                if (value.kind != JsonKind::Array || value.items.size() > 8) {
                    good = Fail(value.line, sound, "detune", "must be an array of at most 8 numbers (cents)");
                    continue;
                }
                layer.detune.clear();
                for (const JsonValue& cents : value.items) {
                    float c = 0.0f;
                    if (!Number(cents, sound, "detune", -2400.0f, 2400.0f, c)) good = false;
                    layer.detune.push_back(c);
                }
            } else {
                const auto* field = std::find_if(std::begin(kLayerNumbers), std::end(kLayerNumbers),
                                                 [&](const NumberField& f) { return member.key == f.key; });
                if (field == std::end(kLayerNumbers)) {
                    good = Fail(value.line, sound, member.key, "not a layer field");
                    continue;
                }
                if (!Number(value, sound, member.key, field->min, field->max, layer.*(field->field))) good = false;
            }
        }
        return good;
    }

    bool Path(const JsonValue& value, const std::string& sound, const std::string& key, std::string& out) {
        if (value.kind != JsonKind::String) return Fail(value.line, sound, key, "must be a path under the content folder");
        const std::string why = CheckClipFilePath(value.string);
        if (!why.empty()) return Fail(value.line, sound, key, why);
        out = value.string;
        return true;
    }

    bool Recipe(const std::string& name, const JsonValue& json, const SoundRecipes& earlier, SoundRecipe& recipe) {
        if (json.kind != JsonKind::Object) return Fail(json.line, name, "", "a recipe must be an object");
        recipe.name = name;
        recipe.sourceFile = path_;
        recipe.line = json.line;

        float pitchScale = 1.0f;
        if (const JsonValue* like = json.Find("like")) {
            auto found = like->kind == JsonKind::String ? earlier.find(like->string) : earlier.end();
            if (found == earlier.end())
                return Fail(like->line, name, "like", "must name a recipe written above it in this file");
            recipe = found->second;
            recipe.name = name;
            recipe.line = json.line;
        }

        bool good = true;
        bool hasLayers = !recipe.layers.empty();
        for (const JsonMember& member : json.members) {
            const JsonValue& value = member.value;
            if (member.key == "like") continue;
            if (member.key == "layers") {
                if (value.kind != JsonKind::Array || value.items.empty() || value.items.size() > 16) {
                    good = Fail(value.line, name, "layers", "must be an array of 1 to 16 layers");
                    continue;
                }
                recipe.layers.assign(value.items.size(), SoundLayer{});
                for (size_t i = 0; i < value.items.size(); ++i)
                    if (!Layer(value.items[i], name, recipe.layers[i])) good = false;
                hasLayers = true;
            } else if (member.key == "file") {
                good = Path(value, name, "file", recipe.file) && good;
            } else if (member.key == "score") {
                good = Path(value, name, "score", recipe.score) && good;
            } else if (member.key == "peak") {
                good = Number(value, name, "peak", 0.01f, 1.0f, recipe.peak) && good;
            } else if (member.key == "length") {
                good = Number(value, name, "length", 0.05f, kMaxSoundSeconds, recipe.length) && good;
            } else if (member.key == "pitch") {
                good = Number(value, name, "pitch", 0.1f, 10.0f, pitchScale) && good;
            } else if (member.key == "seed") {
                if (!value.IsInteger() || value.integer < 0 || value.integer > 0xFFFFFFFFll) {
                    good = Fail(value.line, name, "seed", "must be a whole number from 0 to 4294967295");
                    continue;
                }
                recipe.seed = static_cast<uint32_t>(value.integer);
            } else if (member.key == "loop") {
                if (value.kind != JsonKind::Bool) {
                    good = Fail(value.line, name, "loop", "must be true or false");
                    continue;
                }
                recipe.loop = value.boolean;
            } else {
                good = Fail(value.line, name, member.key, "not a recipe field (layers, like, file, score, peak, length, pitch, seed, loop)");
            }
        }
        if (!good) return false;

        for (SoundLayer& layer : recipe.layers) layer.pitch *= pitchScale;
        const int kinds = (hasLayers ? 1 : 0) + (recipe.file.empty() ? 0 : 1) + (recipe.score.empty() ? 0 : 1);
        if (kinds != 1) return Fail(json.line, name, "", "needs exactly one of layers, file or score");
        if (!hasLayers) recipe.layers.clear();
        if (recipe.loop && recipe.length <= 0.0f) return Fail(json.line, name, "length", "a loop needs its length");
        if (recipe.IsSynthesized() && recipe.Duration() > kMaxSoundSeconds)
            return Fail(json.line, name, "layers", "last longer than " + FormatJsonNumber(kMaxSoundSeconds) + " s");
        return true;
    }

private:
    const std::string& path_;
    std::vector<std::string>& errors_;
};

}  // namespace

bool ReadSoundRecipeFile(const std::string& path, SoundRecipes& recipes, std::vector<std::string>& errors) {
    JsonValue root;
    std::string error;
    if (!ReadJsonFile(path, root, error)) {
        errors.push_back(error);
        return false;
    }
    const JsonValue* sounds = root.Find("sounds");
    if (sounds == nullptr || sounds->kind != JsonKind::Object) {
        errors.push_back(path + ":" + std::to_string(root.line) + ": a sound file holds one object \"sounds\"");
        return false;
    }

    RecipeReader reader(path, errors);
    SoundRecipes read;
    bool good = true;
    for (const JsonMember& member : sounds->members) {
        SoundRecipe recipe;
        if (!reader.Recipe(member.key, member.value, read, recipe)) {
            good = false;
            continue;
        }
        if (auto other = recipes.find(member.key); other != recipes.end()) {
            good = reader.Fail(member.value.line, member.key, "",
                               "already has a recipe in " + other->second.sourceFile + ":" +
                                   std::to_string(other->second.line));
            continue;
        }
        read.emplace(member.key, std::move(recipe));
    }
    if (!good) return false;
    recipes.merge(read);
    return true;
}

bool ReadSoundRecipes(const std::string& contentRoot, SoundRecipes& recipes, std::vector<std::string>& errors) {
    const std::filesystem::path folder = std::filesystem::path(contentRoot) / "sounds";
    std::error_code code;
    if (!std::filesystem::is_directory(folder, code)) {
        errors.push_back(folder.string() + ": no sound folder; every clip needs a recipe there");
        return false;
    }
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, code))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    bool good = true;
    for (const std::string& file : files) good = ReadSoundRecipeFile(file, recipes, errors) && good;
    return good;
}

}  // namespace lumivar
