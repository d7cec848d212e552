#include "app/map_command.h"

#include <cctype>
#include <filesystem>

#include "app/explore/explore_summary.h"
#include "app/game_setup.h"
#include "app/headless_runner.h"
#include "app/map_painter.h"
#include "platform/content/scene_loader.h"

namespace lumivar {

namespace {

constexpr int kFramesPerSecond = 60;  // as a headless run's default, so --at T matches its screenshots

// A scene file named FOLDER/scenes/N.json belongs to the content in FOLDER,
// where its clips and prefabs are, and stands for build index N; any other
// file is drawn as scene 0 of the shipped content.
struct SceneFilePlace {
    std::string contentRoot;  // empty: the shipped content
    int buildIndex = 0;
};

// The visits and violations an explorer's --out folder holds for one scene.
bool ReadOverlay(const std::string& folder, int scene, MapOverlay& overlay, std::string& error) {
    ExploreSummary summary;
    if (!ReadExploreSummary(folder + "/summary.json", summary, error)) return false;
    overlay.cellSize = kCellSize;
    for (const auto& [cellScene, column, row] : summary.visited)
        if (cellScene == scene)
            overlay.visitedCells.push_back(Vec2(static_cast<float>(column), static_cast<float>(row)) * kCellSize);
    for (const ReportedViolation& reported : summary.violations)
        if (reported.violation.scene == scene)
            overlay.violations.push_back({reported.violation.position, RuleName(reported.violation.rule)});
    return true;
}

// The path is made absolute first, so a bare 3.json given from inside a scenes folder still shows
// its parents. For example, demo/scenes/3.json gives the demo folder and index 3 if kSceneCount is
// above 3, while demo/scenes/intro.json keeps that folder with index 0.
SceneFilePlace PlaceOf(const std::filesystem::path& file) {
    SceneFilePlace place;
    const std::filesystem::path folder = std::filesystem::absolute(file).parent_path();
    if (folder.filename() != "scenes") return place;
    place.contentRoot = folder.parent_path().string();
    const std::string stem = file.stem().string();
    if (stem.size() == 1 && std::isdigit(static_cast<unsigned char>(stem[0])) && stem[0] - '0' < kSceneCount)
        place.buildIndex = stem[0] - '0';
    return place;
}

}  // namespace

int RunMapCommand(const MapCommand& command, std::ostream& out, std::ostream& err) {
    GameSetup setup;
    int buildIndex = command.scene;
    if (command.sceneFile) {
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(*command.sceneFile, ignored)) {
            err << "lumivar map: " << *command.sceneFile << ": no such file\n";
            return 1;
        }
        const SceneFilePlace place = PlaceOf(*command.sceneFile);
        setup.contentRoot = place.contentRoot;
        buildIndex = place.buildIndex;
    }
    if (command.scriptPath) {
        InputScript script;
        std::vector<std::string> faults;
        if (!LoadInputScript(*command.scriptPath, script, faults)) {
            err << "lumivar map: the input script does not load:\n";
            for (const std::string& fault : faults) err << fault << '\n';
            return 1;
        }
        setup.inputScript = std::move(script);
    }

    const std::unique_ptr<Game> game = CreateGame(setup);
    if (command.sceneFile) game->RegisterScene(buildIndex, FileScene(*command.sceneFile));
    if (!game->HasScene(buildIndex)) {
        err << "lumivar map: scene " << buildIndex << " has no file (" << SceneFilePath(game->ContentRoot(), buildIndex)
            << ")\n";
        return 1;
    }
    std::string error;
    if (!game->LoadSceneNow(buildIndex, error)) {
        err << error << (error.ends_with('\n') ? "" : "\n");
        return 1;
    }
    if (command.at) {
        const long long frames = FramesFor(*command.at, kFramesPerSecond);
        for (long long frame = 0; frame < frames; ++frame) game->RunFrame(1.0 / kFramesPerSecond);
    }

    MapOverlay overlay;
    if (command.exploreDir && !ReadOverlay(*command.exploreDir, buildIndex, overlay, error)) {
        err << "lumivar map: --explore: " << error << '\n';
        return 1;
    }
    const std::unique_ptr<MapPicture> picture =
        MapPicture::Draw(*game, command.width, game->Log(), error, command.exploreDir ? &overlay : nullptr);
    if (picture == nullptr || !picture->WritePng(command.picture, error)) {
        err << "lumivar " << error << '\n';
        return 1;
    }
    out << command.picture << ": " << picture->Width() << " x " << picture->Height() << " px\n";
    return 0;
}

}  // namespace lumivar
