#include "app/explore/explore_summary.h"

#include <cmath>
#include <cstdio>

#include "platform/core/json.h"

namespace lumivar {

VisitedCell CellAt(int scene, Vec2 position) {
    return {scene, static_cast<int>(std::floor(position.x / kCellSize)),
            static_cast<int>(std::floor(position.y / kCellSize))};
}

void ExploreSummary::Add(const ExploreSummary& other) {
    exploredSeconds += other.exploredSeconds;
    episodes += other.episodes;
    levelsFinished += other.levelsFinished;
    visited.insert(other.visited.begin(), other.visited.end());
    for (const auto& [name, count] : other.entered) entered[name] += count;
    for (const auto& [cause, count] : other.deaths) deaths[cause] += count;
    violations.insert(violations.end(), other.violations.begin(), other.violations.end());
}

namespace {

std::string Thousandths(double value) { return FormatJsonNumber(std::round(value * 1000.0) / 1000.0); }

std::string Counts(const std::map<std::string, int>& counts) {
    std::string text = "{";
    for (const auto& [name, count] : counts)
        text += (text.size() > 1 ? ", " : "") + JsonEscape(name) + ": " + std::to_string(count);
    return text + "}";
}

bool Fail(const std::string& path, const JsonValue& at, const std::string& what, std::string& error) {
    error = path + ":" + std::to_string(at.line) + ": " + what;
    return false;
}

bool ReadCounts(const std::string& path, const JsonValue* object, std::map<std::string, int>& out,
                std::string& error) {
    if (object == nullptr || object->kind != JsonKind::Object) return Fail(path, JsonValue{}, "counts missing", error);
    for (const JsonMember& member : object->members) {
        if (!member.value.IsInteger()) return Fail(path, member.value, "a count is not an integer", error);
        out[member.key] += static_cast<int>(member.value.integer);
    }
    return true;
}

Rule RuleNamed(const std::string& name) {
    for (const Rule rule : {Rule::OutOfWorld, Rule::SetPieceSkipped, Rule::Stuck, Rule::NoControl, Rule::NoWayOn})
        if (name == RuleName(rule)) return rule;
    return Rule::Fault;
}

}  // namespace

std::string ExploreSummary::ToJson() const {
    std::string text = "{\"explored_minutes\": " + Thousandths(exploredSeconds / 60.0) +
                       ", \"episodes\": " + std::to_string(episodes) +
                       ", \"levels_finished\": " + std::to_string(levelsFinished) +
                       ", \"places_visited\": " + std::to_string(visited.size()) + ",\n";
    text += " \"set_pieces_entered\": " + Counts(entered) + ",\n";
    text += " \"deaths\": " + Counts(deaths) + ",\n";
    text += " \"violations\": [";
    for (size_t i = 0; i < violations.size(); ++i) {
        const Violation& v = violations[i].violation;
        text += std::string(i == 0 ? "\n  " : ",\n  ") + "{\"rule\": " + JsonEscape(RuleName(v.rule)) +
                ", \"what\": " + JsonEscape(v.what) + ", \"seed\": " + std::to_string(violations[i].seed) +
                ", \"scene\": " + std::to_string(v.scene) + ", \"time\": " + Thousandths(v.time) + ", \"position\": [" +
                Thousandths(v.position.x) + ", " + Thousandths(v.position.y) + "], \"record\": " + JsonEscape(v.record) + "}";
    }
    text += violations.empty() ? "],\n" : "\n ],\n";
    text += " \"cell_size\": " + Thousandths(kCellSize) + ", \"visited\": [";
    bool first = true;
    for (const auto& [scene, column, row] : visited) {
        text += (first ? "" : ", ") + std::string("[") + std::to_string(scene) + ", " + std::to_string(column) + ", " +
                std::to_string(row) + "]";
        first = false;
    }
    return text + "]}\n";
}

std::string ExploreSummary::Describe() const {
    char head[200];
    std::snprintf(head, sizeof head, "explored %.1f minutes in %d episode%s (%d level%s finished), %zu places visited\n",
                  exploredSeconds / 60.0, episodes, episodes == 1 ? "" : "s", levelsFinished,
                  levelsFinished == 1 ? "" : "s", visited.size());
    std::string text = head;
    text += "set pieces entered:";
    for (const auto& [name, count] : entered) text += " " + name + " " + std::to_string(count) + ",";
    if (entered.empty()) text += " none";
    if (text.back() == ',') text.pop_back();
    text += "\ndeaths:";
    for (const auto& [cause, count] : deaths) text += " " + cause + " " + std::to_string(count) + ",";
    if (deaths.empty()) text += " none";
    if (text.back() == ',') text.pop_back();
    text += "\n" + std::to_string(violations.size()) + " violation" + (violations.size() == 1 ? "" : "s") + "\n";
    for (const ReportedViolation& reported : violations) {
        const Violation& v = reported.violation;
        char line[160];
        std::snprintf(line, sizeof line, "  %s: seed %llu, scene %d, %.2f s, at (%.2f, %.2f): ", RuleName(v.rule),
                      static_cast<unsigned long long>(reported.seed), v.scene, v.time, v.position.x, v.position.y);
        text += line + v.what + (v.record.empty() ? "" : " [" + v.record + "]") + "\n";
    }
    return text;
}

bool ReadExploreSummary(const std::string& path, ExploreSummary& out, std::string& error) {
    std::string text;
    if (!ReadFile(path, text, error)) return false;
    JsonValue root;
    JsonError parseError;
    if (!ParseJson(text, root, parseError)) {
        error = FormatJsonError(path, parseError);
        return false;
    }
    ExploreSummary summary;
    const JsonValue* minutes = root.Find("explored_minutes");
    const JsonValue* episodes = root.Find("episodes");
    const JsonValue* finished = root.Find("levels_finished");
    const JsonValue* violations = root.Find("violations");
    const JsonValue* visited = root.Find("visited");
    if (minutes == nullptr || episodes == nullptr || finished == nullptr || violations == nullptr || visited == nullptr)
        return Fail(path, root, "not an explorer's summary", error);
    summary.exploredSeconds = minutes->number * 60.0;
    summary.episodes = static_cast<int>(episodes->integer);
    summary.levelsFinished = static_cast<int>(finished->integer);
    if (!ReadCounts(path, root.Find("set_pieces_entered"), summary.entered, error)) return false;
    if (!ReadCounts(path, root.Find("deaths"), summary.deaths, error)) return false;
    for (const JsonValue& item : visited->items) {
        if (item.items.size() != 3) return Fail(path, item, "a visited cell is [scene, column, row]", error);
        summary.visited.insert({static_cast<int>(item.items[0].integer), static_cast<int>(item.items[1].integer),
                                static_cast<int>(item.items[2].integer)});
    }
    for (const JsonValue& item : violations->items) {
        const JsonValue* rule = item.Find("rule");
        const JsonValue* position = item.Find("position");
        if (rule == nullptr || position == nullptr || position->items.size() != 2)
            return Fail(path, item, "a violation needs its rule and position", error);
        ReportedViolation reported;
        reported.violation.rule = RuleNamed(rule->string);
        if (const JsonValue* what = item.Find("what")) reported.violation.what = what->string;
        if (const JsonValue* seed = item.Find("seed")) reported.seed = static_cast<uint64_t>(seed->integer);
        if (const JsonValue* scene = item.Find("scene")) reported.violation.scene = static_cast<int>(scene->integer);
        if (const JsonValue* time = item.Find("time")) reported.violation.time = time->number;
        if (const JsonValue* record = item.Find("record")) reported.violation.record = record->string;
        reported.violation.position = Vec2(static_cast<float>(position->items[0].number),
                                           static_cast<float>(position->items[1].number));
        summary.violations.push_back(std::move(reported));
    }
    out = std::move(summary);
    return true;
}

}  // namespace lumivar
