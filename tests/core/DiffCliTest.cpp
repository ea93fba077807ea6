// orrelis-map diff and merge end to end, and as git's diff and merge drivers in a real repository.

#include "ToolFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace {

using Json = nlohmann::ordered_json;

// The sample text file with the line of text `id` replaced.
std::string TextsWith(const std::string& texts, const std::string& id, const std::string& text) {
    const std::size_t at = texts.find("\n" + id + " ") + 1;
    const std::size_t end = texts.find("\r\n", at);
    return texts.substr(0, at) + id + "  \"" + text + "\"" + texts.substr(end);
}

class DiffCommands : public OrrelisMap {
protected:
    void SetUp() override {
        OrrelisMap::SetUp();
        ASSERT_EQ(Tool("new " + File("base.obj") + " --demo").Exit, 0);
    }

    // Writes `to` as `from` with the edit applied to its dump.
    void Edit(const std::string& from, const std::string& to, const std::function<void(Json&)>& edit) {
        const ToolRun dump = Tool("dump " + File(from));
        ASSERT_EQ(dump.Exit, 0) << dump.Err;
        Json galaxy = Json::parse(dump.Out);
        edit(galaxy);
        Write("edit.json", galaxy.dump());
        const ToolRun save = Tool("save " + File(from) + " " + File(to) + " --universe " + File("edit.json"));
        ASSERT_EQ(save.Exit, 0) << save.Err;
    }

    // The demo's second sector (6,2): three stations, six ships.
    static Json& Sector(Json& galaxy) { return galaxy["Sectors"][1]; }
    static void MoveStation(Json& galaxy, int x) { Sector(galaxy)["Stations"][0]["X"] = x; }
    static void RemoveFirstShip(Json& galaxy) {
        Json& ships = Sector(galaxy)["Ships"];
        ships.erase(0);
        for (std::size_t k = 0; k < ships.size(); ++k) {
            ships[k]["Number"] = k + 1;
            if (ships[k]["OwnerKind"] == 1)
                ships[k]["Owner"] = ships[k]["Owner"].get<int>() - 1;
        }
    }
    static void SetTexture(Json& galaxy, int sector, int texture) {
        galaxy["Sectors"][sector]["Texture"] = texture;
    }
};

TEST_F(DiffCommands, DiffListsEachChangeAndExitsByWhetherThereIsAny) {
    Edit("base.obj", "b.obj", [](Json& g) {
        MoveStation(g, -12000000);
        RemoveFirstShip(g);
        g["Settings"]["GateDistance"] = 1234;
    });
    const ToolRun same = Tool("diff " + File("base.obj") + " " + File("base.obj"));
    EXPECT_EQ(same.Exit, 0);
    EXPECT_EQ(same.Out, "");

    const ToolRun text = Tool("diff " + File("base.obj") + " " + File("b.obj"));
    EXPECT_EQ(text.Exit, 1) << text.Err;
    EXPECT_NE(text.Out.find("settings: GateDistance "), std::string::npos) << text.Out;
    EXPECT_NE(text.Out.find(" -> 1234\n"), std::string::npos) << text.Out;
    EXPECT_NE(text.Out.find("sector 6,2: station 1: X -17000000 -> -12000000\n"), std::string::npos)
        << text.Out;
    EXPECT_NE(text.Out.find("sector 6,2: ship 1 removed\n"), std::string::npos) << text.Out;
    EXPECT_EQ(std::count(text.Out.begin(), text.Out.end(), '\n'), 3) << text.Out;

    const ToolRun json = Tool("diff " + File("base.obj") + " " + File("b.obj") + " --json");
    EXPECT_EQ(json.Exit, 1);
    const Json changes = Json::parse(json.Out)["Changes"];
    ASSERT_EQ(changes.size(), 3u) << json.Out;
    EXPECT_EQ(changes[1], Json::parse(R"({"What":"ObjectField","X":6,"Y":2,"Kind":"Stations","NumberA":1,
                                         "NumberB":1,"Field":"X","A":-17000000,"B":-12000000})"));
    EXPECT_EQ(changes[2], Json::parse(R"({"What":"ObjectRemoved","X":6,"Y":2,"Kind":"Ships","NumberA":1})"));
}

TEST_F(DiffCommands, DiffCellTextsWithBothTextFiles) {
    const std::string texts = Read(std::string(ORRELIS_SOURCE_DIR) + "/data/44001.txt");
    Write("a.txt", texts);
    Write("b.txt", TextsWith(texts, "1020703", "New Name")); // the name of cell 2,6
    const ToolRun run = Tool("diff " + File("base.obj") + " " + File("base.obj") + " --texts-a " +
                             File("a.txt") + " --texts-b " + File("b.txt") + " --json");
    EXPECT_EQ(run.Exit, 1) << run.Err;
    const Json changes = Json::parse(run.Out)["Changes"];
    ASSERT_EQ(changes.size(), 1u) << run.Out;
    EXPECT_EQ(changes[0]["What"], "Text");
    EXPECT_EQ(changes[0]["Field"], "Name");
    EXPECT_EQ(changes[0]["B"], "New Name");
}

TEST_F(DiffCommands, DiffRefusesBadUse) {
    for (const std::string& arguments :
         {"diff " + File("base.obj"), "diff " + File("base.obj") + " " + File("missing.obj"),
          "diff " + File("base.obj") + " " + File("base.obj") + " --texts-a " + File("a.txt"),
          "diff " + File("base.obj") + " " + File("base.obj") + " --colour"}) {
        const ToolRun run = Tool(arguments);
        EXPECT_EQ(run.Exit, 2) << arguments;
        EXPECT_NE(run.Err, "") << arguments;
    }
}

TEST_F(DiffCommands, MergeCombinesBothSidesIntoOurs) {
    Edit("base.obj", "ours.obj", [](Json& g) { MoveStation(g, 5000); });
    Edit("base.obj", "theirs.obj", [](Json& g) { RemoveFirstShip(g), SetTexture(g, 0, 7); });
    const ToolRun merge = Tool("merge " + File("base.obj") + " " + File("ours.obj") + " " +
                               File("theirs.obj") + " " + File("ours.obj"));
    ASSERT_EQ(merge.Exit, 0) << merge.Err;
    const ToolRun diff = Tool("diff " + File("base.obj") + " " + File("ours.obj"));
    EXPECT_EQ(diff.Exit, 1);
    EXPECT_NE(diff.Out.find("station 1: X -17000000 -> 5000"), std::string::npos) << diff.Out;
    EXPECT_NE(diff.Out.find("sector 6,2: ship 1 removed"), std::string::npos) << diff.Out;
    EXPECT_NE(diff.Out.find(": Texture "), std::string::npos) << diff.Out;
    EXPECT_EQ(std::count(diff.Out.begin(), diff.Out.end(), '\n'), 3) << diff.Out;
}

TEST_F(DiffCommands, MergeConflictsWriteNothingUnlessASideIsPreferred) {
    Edit("base.obj", "ours.obj", [](Json& g) { MoveStation(g, 1000); });
    Edit("base.obj", "theirs.obj", [](Json& g) { MoveStation(g, 2000); });
    const std::string ours = Read(File("ours.obj"));
    const std::string sides = File("base.obj") + " " + File("ours.obj") + " " + File("theirs.obj") + " ";
    const ToolRun refused = Tool("merge " + sides + File("ours.obj"));
    EXPECT_EQ(refused.Exit, 1);
    EXPECT_NE(
        refused.Err.find("conflict: sector 6,2: station 1: X changed to 1000 in ours and to 2000 in theirs"),
        std::string::npos)
        << refused.Err;
    EXPECT_EQ(Read(File("ours.obj")), ours);

    const ToolRun preferred = Tool("merge " + sides + File("out.obj") + " --prefer theirs");
    EXPECT_EQ(preferred.Exit, 0) << preferred.Err;
    EXPECT_NE(preferred.Err.find("resolved by theirs: sector 6,2: station 1: X"), std::string::npos);
    EXPECT_EQ(Tool("diff " + File("theirs.obj") + " " + File("out.obj")).Exit, 0);

    EXPECT_EQ(Tool("merge " + sides + File("out.obj") + " --prefer mine").Exit, 2);
    EXPECT_EQ(Tool("merge " + sides + File("out.obj") + " --texts " + File("a.txt")).Exit, 2);
}

TEST_F(DiffCommands, MergeTexts) {
    const std::string texts = Read(std::string(ORRELIS_SOURCE_DIR) + "/data/44001.txt");
    Write("base.txt", texts);
    Write("ours.txt", TextsWith(texts, "1020703", "Ours"));
    Write("theirs.txt", TextsWith(texts, "1030104", "Theirs"));
    const ToolRun run = Tool("merge " + File("base.obj") + " " + File("base.obj") + " " + File("base.obj") +
                             " " + File("out.obj") + " --texts " + File("base.txt") + " " + File("ours.txt") +
                             " " + File("theirs.txt") + " " + File("out.txt"));
    ASSERT_EQ(run.Exit, 0) << run.Err;
    const std::string merged = Read(File("out.txt"));
    EXPECT_NE(merged.find("1020703  \"Ours\"\r\n"), std::string::npos);
    EXPECT_NE(merged.find("1030104  \"Theirs\"\r\n"), std::string::npos);
}

// A repository whose .gitattributes sends data files through orrelis-map, with no configuration of the
// user's taking part.
class GitDrivers : public DiffCommands {
protected:
    int Git(const std::string& arguments, std::string* output = nullptr) {
        const std::string env = "cd " + File("repo") + " && HOME=" + dir_.string() +
                                " GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null GIT_AUTHOR_NAME=t "
                                "GIT_AUTHOR_EMAIL=t@t GIT_COMMITTER_NAME=t GIT_COMMITTER_EMAIL=t@t ";
        const int status = std::system((env + "git " + arguments + " >" + File("git.out") + " 2>&1").c_str());
        if (output)
            *output = Read(File("git.out"));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void Commit(const std::string& message) {
        ASSERT_EQ(Git("add -A"), 0);
        ASSERT_EQ(Git("commit -q -m " + message), 0) << Read(File("git.out"));
    }
    std::string Galaxy() const { return File("repo/galaxy.obj"); }

    void SetUp() override {
        DiffCommands::SetUp();
        std::filesystem::create_directories(File("repo"));
        const std::string tool = std::string(ORRELIS_BIN_DIR) + "/orrelis-map";
        ASSERT_EQ(Git("init -q -b main"), 0);
        ASSERT_EQ(Git("config merge.orrelis.driver '" + tool + " merge %O %A %B %A'"), 0);
        ASSERT_EQ(Git("config diff.orrelis.textconv '" + tool + " dump'"), 0);
        ASSERT_EQ(Git("config diff.orrelis.command '" + tool + " diff'"), 0);
        Write("repo/.gitattributes", "*.obj diff=orrelis merge=orrelis\n");
        std::filesystem::copy_file(File("base.obj"), Galaxy());
        Commit("base");
    }
};

TEST_F(GitDrivers, BranchesMergeThroughTheDriverAndDiffThroughTheTool) {
    ASSERT_EQ(Git("checkout -q -b theirs"), 0);
    Edit("base.obj", "repo/galaxy.obj", [](Json& g) { RemoveFirstShip(g); });
    Commit("theirs");
    ASSERT_EQ(Git("checkout -q main"), 0);
    Edit("base.obj", "repo/galaxy.obj", [](Json& g) { MoveStation(g, 5000); });
    Commit("ours");

    std::string out;
    EXPECT_EQ(Git("diff --ext-diff HEAD~1", &out), 0);
    EXPECT_NE(out.find("sector 6,2: station 1: X -17000000 -> 5000"), std::string::npos) << out;
    EXPECT_EQ(Git("diff --no-ext-diff HEAD~1", &out), 0);
    EXPECT_NE(out.find("\"X\":5000"), std::string::npos) << out; // the dumps, line by line

    ASSERT_EQ(Git("merge -q --no-edit theirs", &out), 0) << out;
    const ToolRun diff = Tool("diff " + File("base.obj") + " " + Galaxy());
    EXPECT_EQ(diff.Out, "sector 6,2: station 1: X -17000000 -> 5000\nsector 6,2: ship 1 removed\n");
}

TEST_F(GitDrivers, AConflictingPairStopsTheMerge) {
    ASSERT_EQ(Git("checkout -q -b theirs"), 0);
    Edit("base.obj", "repo/galaxy.obj", [](Json& g) { MoveStation(g, 2000); });
    Commit("theirs");
    ASSERT_EQ(Git("checkout -q main"), 0);
    Edit("base.obj", "repo/galaxy.obj", [](Json& g) { MoveStation(g, 1000); });
    Commit("ours");
    const std::string ours = Read(Galaxy());

    std::string out;
    EXPECT_NE(Git("merge -q --no-edit theirs", &out), 0);
    EXPECT_NE(out.find("conflict: sector 6,2: station 1: X changed to 1000 in ours and to 2000 in theirs"),
              std::string::npos)
        << out;
    EXPECT_EQ(Git("diff --name-only --diff-filter=U", &out), 0);
    EXPECT_EQ(out, "galaxy.obj\n");
    EXPECT_EQ(Read(Galaxy()), ours);
}

} // namespace
