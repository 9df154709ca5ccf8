/*
 * Copies a packaged score into a lesson folder and has a drum practice display it in editor mode.
 * The setup runs on the first frame, and its order matters: the lesson id and folder come first,
 * then the copy, then the selection callback, and the display is shown last. After that the
 * display drives the scene through the callback, which turns each selection into a line of text. A
 * failed copy or an uncreated practice ends the setup with a message instead.
 */
#include "devscenes/djembe_editor_dev_scene.h"

#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_util.h"
#include "core/scenes/zq_scene_manager.h"
#include "devscenes/game_report.h"
#include "lesson/model/lesson_records.h"
#include "platform/io/files.h"
#include "platform/render/text.h"
#include "platform/script/type.h"
#include "practice/drum/drum_djembe_practice.h"

#include <filesystem>
#include <system_error>

namespace pellomar {

namespace {
constexpr int kResourceId = 9022;
} // namespace

void DjembeEditorDevScene::describe(Type<DjembeEditorDevScene>& type) {
    type.field("scoreParent", &DjembeEditorDevScene::scoreParent)
        .field("reportText", &DjembeEditorDevScene::reportText)
        .method("OnBackClick", &DjembeEditorDevScene::OnBackClick);
}

void DjembeEditorDevScene::onFirstFrame() {
    // The score lies in a lesson's folder, where the editor finds a lesson's scores.
    LessonData::Instance().lessonId = kLesson;
    // The folder must exist before the copy, because copy_file does not create missing
    // directories.
    LessonUtil::CreateLessonPath(kLesson);
    const std::string name = std::filesystem::path(kScore).filename().string();
    std::error_code failed;
    // Overwriting lets a later visit replace the copy an earlier one left, which would otherwise
    // count as an error. Failure arrives in `failed` rather than as a filesystem_error.
    std::filesystem::copy_file(packagedFile(kScore), LessonUtil::lessonPath(kLesson) + name,
                               std::filesystem::copy_options::overwrite_existing, failed);
    DrumDjembePractice* made = DrumDjembePractice::Create();
    if (failed || !made) {
        sayInBand(reportText.get(), "没有找到手鼓乐谱");
        return;
    }
    practice.reset(made);
    auto resource = std::make_shared<ZIR::BITResource>();
    resource->id = kResourceId;
    resource->type = ZIR::ResourceType_DrumStave;
    ZIR::StaveData data;
    // The name is a relative path, here "files/lessons/djembe-editor/xiaoxingxing1.qvt".
    data.qvtName = std::string("files/lessons/") + kLesson + "/" + name;
    data.show_type = 7;
    resource->data = data;
    // Registered before Show, so a selection reported while the score is being shown is not
    // missed.
    made->registerSetIndexCallback(bind(this, [this](ZIR::IBITResourceObject&, int index, int beatIndex) {
        onSelected(index, beatIndex);
    }));
    made->Show(scoreParent ? *scoreParent : node(), resource, ZIR::BITShowMode_Editor);
    sayInBand(reportText.get(), "点一拍选中它");
}

void DjembeEditorDevScene::onSelected(int index, int beatIndex) {
    // A negative index means nothing is selected; index 3 with beatIndex 2 reads "选中第 2 拍 · index
    // 3".
    sayInBand(reportText.get(), index < 0
                                    ? "没有选中的拍"
                                    : "选中第 " + std::to_string(beatIndex) + " 拍 · index " + std::to_string(index));
}

void DjembeEditorDevScene::OnBackClick() { ZqSceneManager::Instance()->BackScene(); }

} // namespace pellomar
