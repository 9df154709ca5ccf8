// The records of a live class, in which a teacher and students share one lesson: the commands they exchange about
// the lesson's events, practice progress, results, calls, groups, microphones and the drawing board, their payloads,
// and the room. The scripts send and receive them; the app builds the result payloads of its practices.
#pragma once

#include "lesson/model/lesson_records.h"
#include "platform/base/callback.h"

#include <glm/vec2.hpp>

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pellomar::ZIR {

// Each number is written out and 14 to 16 are not assigned. Scripts exchange these values, so a
// new kind takes an unused number and leaves the others as they are.
enum BITCommandType : std::int32_t {
    CmdType_Null = -1,
    CmdType_Event = 0,
    CmdType_Event_Res = 1,
    CmdType_Update = 2,
    CmdType_Result = 3,
    CmdType_Modify = 4,
    CmdType_Clear = 5,
    CmdType_HomeWork = 6,
    CmdType_KikOut = 7,
    CmdType_Exit = 8,
    CmdType_Status = 9,
    CmdType_CallTeacher = 10,
    CmdType_CallStudent = 11,
    CmdType_CallStatus = 12,
    CmdType_StudentStatus = 13,
    CmdType_TakeOver = 17,
    CmdType_PracticeData = 18,
    CmdType_Control = 19,
    CmdType_String = 20,
    // Five payload types below travel under this one kind, so the kind alone doesn't tell which
    // record a command holds.
    CmdType_OnEvent = 21,
    CmdType_ResultCtrl = 22,
    CmdType_Draw = 23,
    cmdType_ControlCameraMicrophone = 24,
    cmdType_ConnectedGroup = 25,
    cmdType_CurrentProgress = 26,
    CmdType_StudentJoined = 27,
    CmdType_ChangeGroups = 28,
    CmdType_AllStudentData = 29,
};

// ---- Payloads.

struct EventBase {
    // Makes the family polymorphic: a record held by a base pointer can be identified with
    // dynamic_cast and destroyed through it.
    virtual ~EventBase() = default;
    // Text here, while BITEventHead::resourceId and UpdateDataItem::res_id are ints, so comparing
    // them needs a conversion.
    std::string res_id;
    ResourceType res_type = ResourceType_Null;
    int res_sub_type = 0;
};
struct EventPlayData : EventBase {
    // The event has its own resourceId, next to the base's res_id. Neither is derived from the
    // other, so the sender fills in both.
    BITEvent_Play eventObject;
};
struct EventPauseData : EventBase {
    BITEvent_Pause eventObject;
};
struct EventScrollData : EventBase {
    // Step times are relative: children with times 200 and 300 happen 200 and 500 after the event.
    BITEvent_Scroll eventObject;
};
// Holds a plain number instead of an event, because this kind and the next exist in OnEventType
// but have no counterpart in BITEventType.
struct EventGameOverData : EventBase {
    int gameOver = 0;
};
struct EventClearStatusData : EventBase {
    int clear = 0;
};

struct UpdateDataItem {
    int uid = 0, type = 0, index = 0, res_id = 0, current = 0, duration = 0;
};
struct UpdateData {
    std::vector<UpdateDataItem> dataArr;
};
struct CurrentProgressData {
    int uid = 0, type = 0, index = 0, res_id = 0, timeline = 0, countdownn = 0;
};

struct PracticeDataBase {
    // A virtual function keeps these records from being aggregates, so they can't be filled with a
    // braced list of values; set the fields by name.
    virtual ~PracticeDataBase() = default;
    int end = 0;
};
/// The arguments of a chord practice's data callback.
struct PracticeChordData : PracticeDataBase {
    int index = 0, time = 0, needTime = 0, status = 0;
    std::vector<int> statusArr;
    std::vector<float> freArr;
    int validStatus = 0;
    std::string name;
};
/// The arguments of a tuner's data callback.
struct PracticeTunerData : PracticeDataBase {
    int index = 0;
    float fre = 0;
    int off = 0, realIndex = 0;
    std::string name;
};
// The fields of BITEventData_StaveData without its time, plus percent.
struct PracticeStaveData : PracticeDataBase {
    int beatIndex = 0, status = 0, totalScore = 0;
    float percent = 0;
    int trackIndex = 0;
};
/// The arguments of a quiz's data callback.
struct PracticeQuizData : PracticeDataBase {
    std::string qid;
    std::vector<int> aswArr;
    int status = 0;
};

struct ResultBase {
    virtual ~ResultBase() = default;
    // False until the practice sets it, so a result sent half filled reads as not passed.
    bool pass = false;
    int time_consumed = 0;
    /// A fraction times 100, truncated.
    int percentage = 0;
    std::string res_id;
    std::string lesson_id;
    ResourceType res_type = ResourceType_Null;
    int sub_type = 0;
};
/// A practice's text result: empty, the answer JSON of a quiz, or "NumberedScore-" and 1 or 0.
struct ResultStrData : ResultBase {
    std::string str;
};
// Matches ResuleDataClass except for liveResultData, but the fields stand in another order, so
// copy them by name, not by position.
struct ResultMusicBasisGameData : ResultBase {
    int status = 0, score = 0, level = 0, passCut = 0, allCut = 0, mode = 0;
    std::string jsonData;
};
// StaveResultDataCallback takes this record by value, so the receiver's data doesn't depend on the
// practice staying open. The callback also passes the lesson and resource ids separately.
struct ResultStaveData : ResultBase {
    int rank = 0, level = 0, score = 0;
    std::string level_name;
    float early = 0, late = 0, perfect = 0, error = 0;
    /// The status of each beat.
    std::vector<int> data_arr;
};

struct ModifyData {
    int type = 0, index = 0, res_id = 0;
    std::vector<int> rule;
};
struct HomeWorkData {
    int type = 0;
    // A list, unlike the single res_id of ModifyData, so one command can name several resources.
    std::vector<int> res_id;
    std::vector<int> rule;
};
struct KikOutData {
    int type = 0;
    // The users the command is about; the command's own target lists who receives it.
    std::vector<int> user_arr;
};
struct StatusData {
    int status = 0;
};
struct StudentUserData {
    int status = 0, gender = 0, user_uid = 0, user_aid = 0, user_age = 0;
    std::string user_level, user_name, user_avatar;
};
struct StudentStatusData {
    // Copying the record copies the pointers, not the students, so a change made through one copy
    // shows in the other. An entry can be null.
    std::vector<std::shared_ptr<StudentUserData>> user_data;
};
struct CallStatusData {
    int status = 0, from_user = 0, to_user = 0, mode = 0;
};
struct TakeOverData {
    int mode = 0, sub_type = 0, user_id = 0;
};
struct ControlData {
    int mode = 0, value = 0;
    float fvalue = 0;
};
/// A live-classroom control message for one resource.
struct ResultControlData {
    std::string res_id;
    ResourceType res_type = ResourceType_Null;
    int sub_type = 0, index = 0, value = 0;
};
/// One stroke segment of the drawing board.
struct DrawData {
    // The zeros are spelled out because a default glm::vec2 may have indeterminate components,
    // depending on how GLM is configured.
    glm::vec2 vFrom{0, 0}, vTo{0, 0};
};
// Colour, size and mode apply to the whole list, so segments that differ in one of them need a
// separate record.
struct DrawingBoardData {
    int type = 0, mode = 0, size = 0;
    /// A hex colour.
    std::string color;
    std::vector<DrawData> draw_data;
};
struct StringData {
    int flag = 0;
    std::string str;
};
struct ControlCameraMicrophoneData {
    int isMute = 0, muteType = 0, teacherUID = 0, studentUID = 0;
};
struct ConnectedGroupStudentInfo {
    int uid = 0, isMuteAudio = 0;
};
struct ConnectedGroupData {
    std::vector<std::shared_ptr<ConnectedGroupStudentInfo>> studentsInfo;
};
struct StudentJoinedData {
    int uid = 0;
};

/// Where the practices hand their results for the live classroom: (lesson id, resource id, record).
using StaveResultDataCallback = Callback<void(std::string lessonId, std::string resId, ResultStaveData data)>;

// ---- Commands.

struct BITCommandBase {
    // The base has no virtual functions, so dynamic_cast can't identify a command. Read this field
    // instead, and delete a command through its own type, not through a base pointer.
    BITCommandType type = CmdType_Null;
    int sub_type = 0;
    /// The sender's id and role.
    int src = 0;
    // An int, not a Role, so a received number outside that enumeration can still be stored. The
    // default equals 0.
    int role = Student;
    std::int64_t timestamp = 0;
    /// The receivers' ids.
    std::vector<int> target;
};

/// A command of any kind, with any payload.
struct BITCommand {
    // Repeats the base's fields instead of inheriting them and has no sub_type, so converting a
    // typed command to this form drops that value.
    BITCommandType type = CmdType_Null;
    int src = 0;
    int role = Student;
    std::int64_t timestamp = 0;
    std::vector<int> target;
    // std::any_cast needs the exact stored type: a shared_ptr<ResultStaveData> is found neither as
    // ResultStaveData nor as shared_ptr<ResultBase>.
    std::any data;
    std::string desc;
};

/// A command of one kind carrying one payload record.
template <BITCommandType Kind, class Payload>
struct BITCommandWith : BITCommandBase {
    // A constructor can't initialise a base's member in its initialiser list, so the body replaces
    // CmdType_Null. The field stays writable; changing it later breaks the match with Payload.
    BITCommandWith() { type = Kind; }
    // Null at first when Payload is a shared_ptr, as in BITCommandResult_Stave, so create the
    // record before filling it. A plain payload such as UpdateData is ready at once, with an empty
    // list.
    Payload data;
};

using BITCommandEvent_Play = BITCommandWith<CmdType_OnEvent, std::shared_ptr<EventPlayData>>;
using BITCommandEvent_Pause = BITCommandWith<CmdType_OnEvent, std::shared_ptr<EventPauseData>>;
using BITCommandEvent_Scroll = BITCommandWith<CmdType_OnEvent, std::shared_ptr<EventScrollData>>;
using BITCommandEvent_GameOver = BITCommandWith<CmdType_OnEvent, std::shared_ptr<EventGameOverData>>;
using BITCommandEvent_ClearStatus = BITCommandWith<CmdType_OnEvent, std::shared_ptr<EventClearStatusData>>;
using BITCommandUpdate = BITCommandWith<CmdType_Update, UpdateData>;
using BITCommandCurrentProgress = BITCommandWith<cmdType_CurrentProgress, CurrentProgressData>;
using BITCommandResult_Sample = BITCommandWith<CmdType_Result, std::shared_ptr<ResultStrData>>;
using BITCommandResult_MusicBasisGame = BITCommandWith<CmdType_Result, std::shared_ptr<ResultMusicBasisGameData>>;
using BITCommandResult_Stave = BITCommandWith<CmdType_Result, std::shared_ptr<ResultStaveData>>;
using BITCommandModify = BITCommandWith<CmdType_Modify, ModifyData>;
using BITCommandHomeWork = BITCommandWith<CmdType_HomeWork, HomeWorkData>;
using BITCommandKikOut = BITCommandWith<CmdType_KikOut, KikOutData>;
using BITCommandStatus = BITCommandWith<CmdType_Status, StatusData>;
using BITCommandStudentStatus = BITCommandWith<CmdType_StudentStatus, StudentStatusData>;
using BITCommandCallStatus = BITCommandWith<CmdType_CallStatus, CallStatusData>;
using BITCommandTakeOver = BITCommandWith<CmdType_TakeOver, TakeOverData>;
using BITCommandControl = BITCommandWith<CmdType_Control, ControlData>;
using BITCommandResultControl = BITCommandWith<CmdType_ResultCtrl, ResultControlData>;
using BITCommandDrawingBoard = BITCommandWith<CmdType_Draw, DrawingBoardData>;
using BITCommandString = BITCommandWith<CmdType_String, StringData>;
using BITCommandControlCameraMicrophone = BITCommandWith<cmdType_ControlCameraMicrophone, ControlCameraMicrophoneData>;
using BITCommandConnectedGroup = BITCommandWith<cmdType_ConnectedGroup, ConnectedGroupData>;
using BITCommandStudentJoined = BITCommandWith<CmdType_StudentJoined, std::shared_ptr<StudentJoinedData>>;

/// A practice's progress, with the resource it belongs to.
struct BITCommandPractice : BITCommandBase {
    // Chord, tuner, stave and quiz progress share this kind, so type doesn't tell which payload
    // follows.
    BITCommandPractice() { type = CmdType_PracticeData; }
    std::string res_id, lesson_id;
    ResourceType res_type = ResourceType_Null;
    int res_sub_type = 0;
    int mode = 0;
};
template <class Payload>
struct BITCommandPracticeWith : BITCommandPractice {
    // Starts null. The resource and lesson ids stand in the command itself, whereas results carry
    // them inside the payload.
    std::shared_ptr<Payload> data;
};
using BITCommandPractice_Chord = BITCommandPracticeWith<PracticeChordData>;
using BITCommandPractice_Tuner = BITCommandPracticeWith<PracticeTunerData>;
using BITCommandPractice_Stave = BITCommandPracticeWith<PracticeStaveData>;
using BITCommandPractice_Quiz = BITCommandPracticeWith<PracticeQuizData>;

struct BITCommandChangeGroups : BITCommandBase {
    BITCommandChangeGroups() { type = CmdType_ChangeGroups; }
    int groupIndex = 0;
};
struct BITCommandAllStudentData : BITCommandBase {
    BITCommandAllStudentData() { type = CmdType_AllStudentData; }
    // Sits directly in the command, without a data member, so code written for BITCommandWith's
    // payload doesn't fit it.
    std::vector<std::shared_ptr<StudentUserData>> allData;
};

/// The live room: one for the app.
struct LiveRoomData {
    // Built on the first call and kept until the program ends. Bind the result to a reference:
    // `auto room = Instance()` makes a copy whose changes never reach the shared room. Nothing
    // here locks the fields.
    static LiveRoomData& Instance() {
        static LiveRoomData room;
        return room;
    }
    // Nothing here resets the room between classes, so a field not overwritten on entering the
    // next one keeps its earlier value.
    int teacher_id = 0, teacher_aid_pc = 0, teacher_aid_pad = 0, sex = 0;
    // The default is not empty, so empty() doesn't show whether a token has been set.
    std::string agora_live_token = "no token needed";
    std::string agora_rtm_token = "no token needed";
    std::string agora_sig_token = "no token needed";
    std::string avatar_url, nickname, room_id, room_name;
    int start_time = 0, end_time = 0;
    std::string cover_url;
    // An int, while results and practice commands carry lesson_id as text.
    int lesson_id = 0;
    std::string desc;
    std::vector<int> appointment_users;
};

} // namespace pellomar::ZIR
