#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/content/scene_loader.h"
#include "platform/core/content_limits.h"
#include "tests/platform/content/probe_types.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_game.h"

namespace lumivar {
namespace {

using testing::TempFolder;
using testing::TestGame;

// Scenes that ask more than a scene may, written into a temporary content
// folder: each is refused with its place and the limit, quickly.
class ContentLimits : public ::testing::Test {
protected:
    ContentLimits() {
        testing_content::RegisterProbeTypes(game);
        game.SetContentRoot(folder.Path().string());
    }

    void Write(const std::string& relative, const std::string& text) {
        const std::filesystem::path path = folder / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    // Loads scene.json; the load must fail, and its one message naming `said` is returned.
    std::string Refusal(const std::string& said) {
        std::vector<std::string> errors;
        EXPECT_FALSE(LoadSceneFile(game, (folder / "scene.json").string(), errors));
        for (const std::string& error : errors)
            if (error.find(said) != std::string::npos) return error;
        ADD_FAILURE() << "no fault says '" << said << "': " << ::testing::PrintToString(errors);
        return {};
    }

    TempFolder folder;
    TestGame game;
};

// A chain of `depth` objects, each the child of the one before, one a line.
std::string Chain(int depth) {
    std::string text = "{\"objects\": [\n";
    for (int id = 1; id <= depth; ++id)
        text += "{\"id\": " + std::to_string(id) + (id > 1 ? ", \"parent\": " + std::to_string(id - 1) : "") +
                (id < depth ? "},\n" : "}\n");
    return text + "]}\n";
}

TEST_F(ContentLimits, ALegalDeepTreeLoadsAndGoesAndOneTooDeepIsRefusedAtItsLine) {
    Write("scene.json", Chain(content_limits::kMaxObjectDepth + 1));
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadSceneFile(game, (folder / "scene.json").string(), errors)) << ::testing::PrintToString(errors);

    // One past the limit, and far past it: refused at the parent that went too deep, never built.
    for (const int depth : {content_limits::kMaxObjectDepth + 2, 20000}) {
        Write("scene.json", Chain(depth));
        const std::string error = Refusal("parents above it");
        EXPECT_NE(error.find("scene.json:" + std::to_string(content_limits::kMaxObjectDepth + 3) + ":"), std::string::npos)
            << error;
        EXPECT_NE(error.find("more than 256 parents above it, the most an object may have"), std::string::npos);
    }
}

TEST_F(ContentLimits, PrefabsNestedTooDeepAreRefusedWithTheChainNamed) {
    const int depth = content_limits::kMaxPrefabDepth + 1;
    for (int level = 0; level < depth; ++level)
        Write("p" + std::to_string(level) + ".json",
              "{\"objects\": [{\"id\": 1, \"prefab\": \"p" + std::to_string(level + 1) + ".json\"}]}\n");
    Write("p" + std::to_string(depth) + ".json", R"({"objects": [{"id": 1, "name": "Leaf"}]})");
    Write("scene.json", R"({"objects": [{"id": 1, "prefab": "p0.json"}]})");
    const std::string error = Refusal("prefabs nested more than 16 deep");
    EXPECT_NE(error.find("scene.json -> "), std::string::npos) << error;
    EXPECT_NE(error.find("p0.json -> "), std::string::npos) << error;
    EXPECT_NE(error.find("p15.json -> "), std::string::npos) << error;
}

TEST_F(ContentLimits, PrefabsThatDoubleAtEachLevelStopAtTheSceneObjectLimit) {
    // 2^24 objects if built: refused after the limit, in a fraction of the time.
    for (int level = 0; level < 24; ++level)
        Write("d" + std::to_string(level) + ".json",
              "{\"objects\": [{\"id\": 1, \"name\": \"Pair\"}, {\"id\": 2, \"parent\": 1, \"prefab\": \"d" +
                  std::to_string(level + 1) + ".json\"}, {\"id\": 3, \"parent\": 1, \"prefab\": \"d" +
                  std::to_string(level + 1) + ".json\"}]}\n");
    Write("d24.json", R"({"objects": [{"id": 1, "name": "Leaf"}]})");
    Write("scene.json", R"({"objects": [{"id": 1, "prefab": "d0.json"}]})");
    Refusal("the scene passes 50000 objects once its prefabs are built");
}

TEST_F(ContentLimits, NumbersBeyondTheWorldAreRefusedAtTheirField) {
    struct Case {
        const char* object;
        const char* said;
    };
    const Case cases[] = {
        {R"({"id": 1, "position": [1e19, 0]})", "scene.json:2: object 'Object': field 'position'"},
        {R"({"id": 1, "scale": [1, 200000]})", "scene.json:2: object 'Object': field 'scale'"},
        {R"({"id": 1, "components": [{"type": "Probe", "speed": -1e6}]})", "field 'Probe.speed'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        Write("scene.json", std::string("{\"objects\": [\n") + c.object + "\n]}\n");
        const std::string error = Refusal(c.said);
        EXPECT_NE(error.find("out of range: a scene's numbers lie within +-100000"), std::string::npos) << error;
    }
}

TEST_F(ContentLimits, AFileLargerThanAFileMayBeIsRefusedByItsSize) {
    Write("scene.json", R"({"objects": [{"id": 1, "prefab": "big.json"}]})");
    Write("big.json", R"({"objects": []})");
    std::filesystem::resize_file(folder / "big.json", content_limits::kMaxFileBytes + 1);
    Refusal("larger than 4194304 bytes, the most a file may hold");
}

}  // namespace
}  // namespace lumivar
