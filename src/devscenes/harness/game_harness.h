// The mini-game harnesses: each drives one game through the mini-game framework's hosting contract, without a lesson
// or a host scene, by a column of buttons: make it, hand it its data, pause, play and end it. Every result the game
// reports goes to the log (secrets masked), and ending the game frees its assets. The eight harnesses are one class
// with a row each in a table; each keeps its given name as a thin subclass.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "platform/ui/immediate_gui.h"

#include "platform/scene/routine.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;

/// What tells the harnesses apart.
struct HarnessRow {
    const char* name;
    /// Instance form: the harness makes the game with its class's own `Create` and holds it; registry form: the
    /// framework holds it, by game type.
    enum class Form { Registry, Instance } form;
    int gameType;
    LittleGameMode mode;
    /// The game data, a packaged file; empty: the harness hands over no data.
    const char* dataFile;
    /// Whether "测试游戏" is drawn (registry form: it pools the game without data).
    bool canCreate;
    /// Whether a result logger is registered, and whether it writes the live-class text in place of the record.
    bool logs;
    bool logsLiveData;
};
const std::vector<HarnessRow>& harnessRows();
const HarnessRow* harnessRow(const std::string& name);

/// The bench that holds the harnesses: a button for each, which brings that one up and puts the others away.
class HarnessBench : public GuiPage {
public:
    static void describe(Type<HarnessBench>& type);
    /// The harnesses, one child each, by the words of their buttons.
    Ref<Node> harnesses;
    void backScene();

protected:
    void onGui(ImmediateGui& gui) override;

private:
    void choose(Node* chosen);
    bool chosen_ = false;
};

/// The line a result logger writes: the text it was given, secrets masked.
std::string resultLogLine(const std::string& harness, const std::string& text);

class GameHarness : public GuiPage {
public:
    static void describe(Type<GameHarness>& type);

    /// The parent the game is placed under.
    Ref<Node> m_canvas;
    /// The game type of a registry-form harness and its data (a packaged file); the row's unless the scene says
    /// otherwise.
    int gameId = 0;
    std::string textJson;
    /// The instance of an instance-form harness, while it is held.
    Ref<LittleGameBase> game;

    const HarnessRow& row() const { return row_; }
    /// The results logged so far, newest last.
    const std::vector<std::string>& logged() const { return logged_; }

    void testGame();
    void initData();
    void pauseGame();
    void playGame();
    void endGame();

protected:
    explicit GameHarness(const HarnessRow& row) : gameId(row.gameType), textJson(row.dataFile), row_(row) {}
    void onFirstFrame() override;
    void onGui(ImmediateGui& gui) override;

private:
    std::string dataText() const;
    LittleGameBase::MusicalBasisGameResultCallback& logger();
    void cleanUp();

    const HarnessRow& row_;
    std::vector<std::string> logged_;
    std::string said_;
};

class Combin_AnalogInstrument final : public GameHarness {
public:
    Combin_AnalogInstrument() : GameHarness(*harnessRow("Combin_AnalogInstrument")) {}
};
class Combin_InstrumentClassify final : public GameHarness {
public:
    Combin_InstrumentClassify() : GameHarness(*harnessRow("Combin_InstrumentClassify")) {}
};
class Combin_RhythmGame final : public GameHarness {
public:
    Combin_RhythmGame() : GameHarness(*harnessRow("Combin_RhythmGame")) {}
};
class Combin_DiffLeftRightHand final : public GameHarness {
public:
    Combin_DiffLeftRightHand() : GameHarness(*harnessRow("Combin_DiffLeftRightHand")) {}
};
class Combin_HandCatchMonsterController final : public GameHarness {
public:
    Combin_HandCatchMonsterController() : GameHarness(*harnessRow("Combin_HandCatchMonsterController")) {}
};
class Test_DragAnim final : public GameHarness {
public:
    Test_DragAnim() : GameHarness(*harnessRow("Test_DragAnim")) {}
};
class Test_KnowFingering final : public GameHarness {
public:
    Test_KnowFingering() : GameHarness(*harnessRow("Test_KnowFingering")) {}
};
class Test_LightenPianoKey final : public GameHarness {
public:
    Test_LightenPianoKey() : GameHarness(*harnessRow("Test_LightenPianoKey")) {}
};

} // namespace pellomar

namespace pellomar {

/// What became of a score-file copy: the copy is written only from a file that was read.
struct CopyOutcome {
    bool copied = false;
    std::string line;
};
/// Writes `received` to `target`; nothing is written when nothing was received.
CopyOutcome copyScore(const std::optional<std::vector<std::byte>>& received, const std::string& target);

/// The new bell game (type 91) by four buttons along the bottom, and a copy of a packaged score file into the
/// writable folder.
class TestSwitch : public GuiPage {
public:
    static void describe(Type<TestSwitch>& type);
    static constexpr int kGameType = 91;

    /// The game data, a packaged file.
    std::string jsonText = "devscenes/harness/test_switch.json";
    Ref<LittleGameBase> gameBase;

    /// Copies "qvt/NAME.qvt" of the packaged files to the writable folder's "qvt/", a frame after it was asked.
    Routine CopyFile(std::string qvtName);
    void backScene();

protected:
    void onGui(ImmediateGui& gui) override;

private:
    void initData();
    std::string qvtName_ = "demo";
    std::string said_;
};

} // namespace pellomar

namespace pellomar {

/// The game records of a reply, as the virtual-instrument test maps them.
class Test {
public:
    struct Root {
        struct Data {
            int count = 0;
            int game_type = 0;
            int difficulty = 0;
            int is_work = 0;
            bool online = false;
            std::string name;
            std::string sign;
            std::string game_id;
            std::vector<std::string> material_data;
            template <class F>
            static void record(F& f) {
                f("count", &Data::count)("game_type", &Data::game_type)("difficulty", &Data::difficulty)(
                    "is_work", &Data::is_work)("online", &Data::online)("name", &Data::name)("sign", &Data::sign)(
                    "game_id", &Data::game_id)("material_data", &Data::material_data);
            }
        };
        int total = 0;
        int error = 0;
        std::string msg;
        std::vector<Data> data;
        template <class F>
        static void record(F& f) {
            f("total", &Root::total)("error", &Root::error)("msg", &Root::msg)("data", &Root::data);
        }
    };
    /// Maps a reply's text to its records; unreadable text gives an empty record.
    static Root ParseData(const std::string& data);
};

} // namespace pellomar
