/*
 * Checks how audio clips are read from JSON, which file paths they accept and where those paths
 * lead. The same rule runs through parsing one clip, parsing a list, creating a clip directly and
 * setting a source's field: a refused value leaves the old one in place. Parsing failures also
 * return a message, which the tests search for the telling part.
 */
#include "platform/audio/audio_clip.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_types.h"
#include "platform/core/json.h"
#include "tests/support/test_game.h"

namespace lumivar {
namespace {

// Uses EXPECT because GoogleTest's ASSERT macros need a function that returns void. Bad JSON
// therefore marks the test as failed, but the caller still gets a value and goes on.
JsonValue Json(const std::string& text) {
    JsonValue value;
    JsonError error;
    EXPECT_TRUE(ParseJson(text, value, error)) << text << ": " << error.message;
    return value;
}

TEST(AudioClipTest, ReadsAClipOrNull) {
    AudioClip clip;
    std::string error;
    ASSERT_TRUE(ParseAudioClip(clip, Json(R"({"name": "Title", "length": 95.5, "file": "audio/title.ogg"})"), error))
        << error;
    EXPECT_EQ(clip.Name(), "Title");
    EXPECT_EQ(clip.Length(), 95.5);
    EXPECT_EQ(clip.File(), "audio/title.ogg");

    // The same clip object is parsed into again, so this also shows that the file of "Title" does
    // not linger when the new JSON names none.
    ASSERT_TRUE(ParseAudioClip(clip, Json(R"({"name": "Wind", "length": 3})"), error)) << error;
    EXPECT_EQ(clip.Name(), "Wind");
    EXPECT_FALSE(clip.HasFile());  // plays silently for its length

    ASSERT_TRUE(ParseAudioClip(clip, Json("null"), error)) << error;
    EXPECT_TRUE(clip.IsEmpty());
}

TEST(AudioClipTest, RejectsBadClipsWithAReasonAndKeepsTheOldValue) {
    struct Case {
        const char* json;
        const char* reason;  // part of the message
    };
    const Case cases[] = {
        {R"({"name": "A", "length": 1, "file": "/etc/passwd"})", "relative"},
        {R"({"name": "A", "length": 1, "file": "\\\\server\\share.ogg"})", "relative"},
        {R"({"name": "A", "length": 1, "file": "C:/sounds/a.ogg"})", "relative"},
        {R"({"name": "A", "length": 1, "file": "../secret.ogg"})", "'..'"},
        {R"({"name": "A", "length": 1, "file": "audio/../../x.ogg"})", "'..'"},
        {R"({"name": "A", "length": 1, "file": "audio\\..\\x.ogg"})", "'..'"},
        {R"({"name": "A", "length": 1, "file": "audio/x.ogg/.."})", "'..'"},
        {R"({"name": "A", "length": 1, "file": ""})", "empty"},
        {R"({"name": "A", "length": 1, "file": "a\u0000.ogg"})", "NUL"},
        {R"({"name": "A", "length": 1, "file": 7})", "'file' must be a string"},
        {R"({"name": "A", "length": -1})", "length"},
        {R"({"name": "A", "length": "long"})", "'length' must be a number"},
        {R"({"name": "A"})", "no 'length'"},
        {R"({"length": 2})", "no 'name'"},
        {R"({"name": "A", "length": 1, "volume": 1})", "unknown clip key 'volume'"},
        {R"("Title")", "must be an object"},
    };
    for (const Case& c : cases) {
        // A new clip for each row, so that a value changed by one row cannot affect the next.
        AudioClip clip("Kept", 4.0);
        std::string error;
        EXPECT_FALSE(ParseAudioClip(clip, Json(c.json), error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " gave: " << error;
        EXPECT_EQ(clip.Name(), "Kept") << c.json;
    }
}

TEST(AudioClipTest, FilesWithDotsInTheirNamesAreFine) {
    // Only a whole path part equal to '..' is refused. A plain search for two dots would wrongly
    // reject "a..b.ogg".
    for (const char* file : {"audio/title.ogg", "a..b.ogg", "./audio/x.ogg", "audio/.hidden/x.wav"}) {
        EXPECT_EQ(CheckClipFilePath(file), "") << file;
    }
}

TEST(AudioClipTest, ListIsReplacedOnlyWhenEveryEntryIsGood) {
    std::vector<AudioClip> clips(5);  // five empty slots, as the behaviours create them
    std::string error;
    ASSERT_TRUE(ParseAudioClipList(clips, Json(R"([{"name": "Run1", "length": 0.3}, null])"), error)) << error;
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0].Name(), "Run1");
    EXPECT_TRUE(clips[1].IsEmpty());

    // Entries are counted from 0, so the bad second one is "entry 1". The good null before it must
    // not be stored either, or clips[0] would lose "Run1".
    EXPECT_FALSE(ParseAudioClipList(clips, Json(R"([null, {"name": "Bad", "length": 1, "file": "../x"}])"), error));
    EXPECT_NE(error.find("entry 1"), std::string::npos) << error;
    EXPECT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0].Name(), "Run1");

    EXPECT_FALSE(ParseAudioClipList(clips, Json("{}"), error));
}

TEST(AudioClipTest, FileResolvesUnderTheContentRoot) {
    testing::TestGame game;
    game.SetContentRoot("/opt/lumivar/content");
    AudioClip clip;
    std::string error;
    ASSERT_TRUE(AudioClip::Create("Title", 95.5, "audio/title.ogg", clip, error)) << error;
    EXPECT_EQ(ResolveClipFile(game, clip), "/opt/lumivar/content/audio/title.ogg");
    EXPECT_EQ(ResolveClipFile(game, AudioClip("Silent", 1.0)), "");

    // The clip still holds "Title" from the successful call above, which shows that a refused
    // Create does not write to its output.
    EXPECT_FALSE(AudioClip::Create("Evil", 1.0, "../../home/x", clip, error));
    EXPECT_EQ(clip.Name(), "Title");
}

TEST(AudioClipTest, SceneFilesSetTheSourcesClipThroughItsField) {
    testing::TestGame game;
    // The types must be registered first, because the lookup below finds "AudioSource" by name and
    // its result is dereferenced at once.
    RegisterAudioTypes(game.Types());
    AudioSource& source = game.CreateObject("Torch").AddComponent<AudioSource>();
    const FieldInfo* field = game.Types().Find("AudioSource")->FindField("clip");
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->kind, FieldKind::Custom);

    std::string error;
    ASSERT_TRUE(field->parse(source, Json(R"({"name": "Fire", "length": 2.5})"), error)) << error;
    EXPECT_EQ(source.Clip().Name(), "Fire");
    EXPECT_EQ(source.Clip().Length(), 2.5);
    EXPECT_FALSE(field->parse(source, Json(R"({"name": "Fire", "length": 2.5, "file": "/abs.ogg"})"), error));
    EXPECT_EQ(source.Clip().Name(), "Fire");
}

}  // namespace
}  // namespace lumivar
