// Publishing a recorded video, the same for every filming screen: an upload token from the API, the host's upload to
// cloud storage with progress, the share table of the share panel, the photo album, and the homework submit that
// registers the uploaded key.
//
//   publisher.upload({path, "students/play_score_upload_toke", {{"score_id", id}, {"lesson_id", lesson}}},
//                    VideoPublisher::Intent::Share, bind(this, &Stage::onUploaded));
//
// One upload runs at a time, and each remembers what it was for: a tap while one runs is refused, and the intent of
// a failed upload is dropped with it, so that a later success never shares what the child asked to submit.
#pragma once

#include "bridge/api/api_request.h"
#include "platform/base/callback.h"
#include "platform/base/lifetime.h"

#include <string>

namespace pellomar {

/// The upload-token reply, field by field; all empty when the request failed or the reply was not a success.
struct UploadTokenReply {
    std::string key, token, shareContent, coverUrl, shareUrl, title;
    bool ok() const { return !key.empty(); }
};
UploadTokenReply parseUploadTokenReply(bool success, const std::string& text);

/// A share link: a page of the share-page server with "?url=" the escaped work address, further query values, and
/// "#/" the route. Most works share through the works page (no `page`); the multi-video scene's performances have a page of
/// their own.
inline constexpr const char* kPerformancePage = "ac/normal.html";
std::string shareLink(const std::string& workUrl, const ApiParams& query, const std::string& route,
                      const char* page = nullptr);

/// What the share panel "ShareWXPanel" is handed.
struct ShareTable {
    bool isImage = false;
    std::string title, content, cover, link;
    /// The multi-video scene calls its cover "cover".
    std::string coverKey = "cover_url";
    /// Run by the panel once the share went out; by default the toast "分享成功".
    Callback<void()> call;
};
void openSharePanel(const ShareTable& table);

/// Whether the host's answer to an album save means saved ("1", or the saved file's path).
bool albumSaved(const std::string& answer);

class VideoPublisher : public Trackable {
public:
    enum class Intent { Share, Submit, Keep };
    struct Upload {
        std::string path;
        /// "students/play_score_upload_toke" or "product/create".
        std::string tokenPath = "students/play_score_upload_toke";
        ApiParams params;
    };
    /// (success, intent, the token reply); on failure the reply may be empty.
    using Done = Callback<void(bool ok, Intent intent, const UploadTokenReply& reply)>;
    using Progress = Callback<void(float fraction)>;

    VideoPublisher();
    ~VideoPublisher() override;

    /// Starts an upload; false (and nothing happens) while another runs or when the file is missing.
    bool upload(Upload what, Intent intent, Done done, Progress progress = {});
    bool busy() const { return busy_; }
    /// The reply of the last successful upload, for sharing it again.
    const UploadTokenReply& uploaded() const { return uploaded_; }

    /// Copies a video into the photo album under "<seconds>.mp4"; `done` hears whether it was saved.
    static void saveToAlbum(const std::string& path, Callback<void(bool)> done);
    /// A take's save button: copies the take into the album and says "已保存到相册" once it is there, setting
    /// `saved`; a take already saved is only said to be so again. `saved` belongs to `owner`, which no answer reaches
    /// once it is gone.
    static void saveTakeOnce(Trackable& owner, const std::string& path, bool& saved);
    /// Registers an uploaded key as the homework of a material ("students/job_submit"); the reply's text is shown,
    /// and `done` hears whether it was handed in. A refused hand-in keeps nothing back: it can be tried again.
    static void submitJob(const std::string& videoKey, const std::string& materialId, Callback<void(bool)> done);

private:
    void onToken(bool success, const std::string& text);
    void onProgress(const std::string& text);
    void onComplete(const std::string& text);
    void finish(bool ok);
    void leaveHost();

    bool busy_ = false;
    bool joined_ = false;
    Upload current_;
    Intent intent_ = Intent::Keep;
    Done done_;
    Progress progress_;
    UploadTokenReply reply_, uploaded_;
};

} // namespace pellomar
