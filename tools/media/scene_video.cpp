/*
 * Renders a scene template to a video by stepping a headless engine and streaming each captured
 * picture as raw RGBA into an FFmpeg child process. The stage's constructor sets up folders,
 * script types and the kit for the whole process. A render then builds the template, works out the
 * sound as a filter graph over further FFmpeg inputs, starts the child and feeds it frame by
 * frame. The result counts as good only when the pictures were written and the child exited with
 * 0.
 */
#include "scene_video.h"

#include "scene_parts.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_decode.h"
#include "platform/io/files.h"
#include "platform/register_types.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/window/display.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

extern char** environ;

namespace pellomar::media {

namespace {

/// How far the music steps back under the narrator.
constexpr double kMusicUnderVoice = 0.35;
// The gains multiply: under a voice the music plays at 0.8 × 0.35 = 0.28.
constexpr double kMusicVolume = 0.8;
constexpr double kVoiceVolume = 1.6;

/// FFmpeg reading raw pictures on its standard input.
class FramePipe {
public:
    // Leaves in_ at -1 when the pipe or the process cannot be made, which is what started()
    // reports.
    explicit FramePipe(const std::vector<std::string>& args) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
        // The child must not keep the writing end, or it would never see the end of its own input.
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        std::vector<char*> argv;
        // The pointers borrow from args, which outlives the spawn call.
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // With the reading end held by the child alone, a write fails once the child is gone
        // instead of blocking on a full pipe.
        close(fds[0]);
        if (pid_ > 0) in_ = fds[1];
        else close(fds[1]);
    }
    ~FramePipe() { finish(); }

    bool started() const { return in_ >= 0; }

    // A pipe may take part of a picture at a time, so this loops until all bytes are in, and
    // blocks while FFmpeg is behind. An interrupted write is tried again.
    bool write(const std::uint8_t* data, std::size_t size) {
        while (size > 0 && in_ >= 0) {
            ssize_t n = ::write(in_, data, size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            data += n;
            size -= std::size_t(n);
        }
        return in_ >= 0;
    }

    /// Closes the pictures and waits; true when FFmpeg made the video.
    bool finish() {
        // Closing comes before waiting: the end of input is what lets FFmpeg finish the file, and
        // waiting first would hang both sides.
        if (in_ >= 0) close(in_);
        in_ = -1;
        // A second call, such as the destructor's after a render, finds no process and returns
        // false, so the outcome must be taken from the first call.
        if (pid_ <= 0) return false;
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        ok_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        return ok_;
    }

private:
    pid_t pid_ = -1;
    int in_ = -1;
    bool ok_ = false;
};

// A file that cannot be read or decoded counts as 0 seconds long.
double soundLength(const std::string& file) {
    auto bytes = readFile(file);
    if (!bytes) return 0;
    auto clip = decodeAudio(file, *bytes);
    return clip ? clip->length() : 0;
}

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

/// The sound of the video: the music, stepping back while the narrator speaks, and each line at its time.
std::string soundGraph(const SceneVideo& video, int firstInput, std::vector<std::string>& inputs) {
    // Input numbers follow the order of the -i arguments, so each file must be appended to inputs
    // in the same order as input is counted up. Input 0 is the picture stream, hence the caller's
    // first number of 1.
    std::string graph, mix;
    int input = firstInput;
    if (!video.music.empty()) {
        inputs.insert(inputs.end(), {"-i", video.music});
        std::string under;
        for (const auto& v : video.voices) {
            const double length = soundLength(v.file);
            // A voice at 0.5 s that lasts 2 s adds between(t,0.500,2.500). The terms are summed,
            // so the filter is on wherever at least one is not zero, and overlapping voices lower
            // the music once, not twice.
            under += (under.empty() ? "" : "+") + std::string("between(t,") + number(v.at) + "," +
                     number(v.at + length) + ")";
        }
        graph += "[" + std::to_string(input++) + ":a]volume=" + number(kMusicVolume);
        if (!under.empty()) graph += ",volume=" + number(kMusicUnderVoice) + ":eval=frame:enable='" + under + "'";
        graph += "[m];";
        mix += "[m]";
    }
    int n = 0;
    for (const auto& v : video.voices) {
        inputs.insert(inputs.end(), {"-i", v.file});
        // adelay takes milliseconds, so 0.5 s becomes 500; all=1 delays every channel and not just
        // the first.
        const std::string ms = std::to_string(static_cast<long>(v.at * 1000));
        const std::string label = "[v" + std::to_string(n++) + "]";
        graph += "[" + std::to_string(input++) + ":a]adelay=" + ms + ":all=1,volume=" + number(kVoiceVolume) + label +
                 ";";
        mix += label;
    }
    const int parts = (video.music.empty() ? 0 : 1) + n;
    // Without music or voices a silent source stands in, because the output maps [a] in either
    // case.
    if (parts == 0) {
        inputs.insert(inputs.end(), {"-f", "lavfi", "-i", "anullsrc=r=44100:cl=stereo"});
        return "[" + std::to_string(input) + ":a]atrim=0:" + number(video.seconds) + "[a]";
    }
    // normalize=0 stops amix from scaling its inputs down by their number, which would undo the
    // volumes set above. apad and atrim then bring the sound to exactly the video's length.
    graph += mix + "amix=inputs=" + std::to_string(parts) + ":duration=longest:normalize=0,apad,atrim=0:" +
             number(video.seconds) + "[a]";
    return graph;
}

} // namespace

// Appends to out, and on failure leaves the cues read before the bad one in it. A file name ends
// at the first white space.
bool parseVoiceCues(const std::string& text, std::vector<VoiceCue>& out, std::string* error) {
    std::istringstream in(text);
    for (std::string cue; std::getline(in, cue, ';');) {
        std::istringstream words(cue);
        VoiceCue v;
        if (!(words >> v.at)) {
            // A blank piece, as after a closing semicolon, is no error.
            if (cue.find_first_not_of(" \t") == std::string::npos) continue;
            if (error) *error = "a voice needs seconds and a file: " + cue;
            return false;
        }
        if (!(words >> v.file) || v.at < 0) {
            if (error) *error = "a voice needs seconds and a file: " + cue;
            return false;
        }
        out.push_back(v);
    }
    return true;
}

// The display is built over the engine, so it is declared after it and reset before it.
struct SceneStage::Impl {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Display> display;
    int scenes = 0;
};

SceneStage::SceneStage(std::string assets, std::string art) : impl_(std::make_unique<Impl>()) {
    std::signal(SIGPIPE, SIG_IGN); // a failing FFmpeg is seen in its exit status, not as a signal
    // Starts from the current folders so that fields other than these two keep their values.
    Folders f = folders();
    f.packaged = std::move(assets);
    f.built = std::move(art);
    setFolders(f);
    // The registry is global, so a second stage in the same process must not register the types
    // again.
    if (!Registry::global().find("RectTransform")) platform::registerTypes(Registry::global());
    registerSceneParts(Registry::global());
    TemplateLibrary::global().addKit(kSceneKit);
}

SceneStage::~SceneStage() {
    impl_->display.reset();
    impl_->engine.reset();
}

bool SceneStage::render(const SceneVideo& video, const std::string& out, std::string* error) {
    Impl& m = *impl_;
    // Every video starts on a new clock and random seed: on a clock run on from the videos before it, a word would
    // light a frame early or late by rounding, as those videos' lengths fall.
    m.display.reset();
    m.engine.reset();
    m.engine = std::make_unique<Engine>(EngineSettings{.headless = true});
    m.display = std::make_unique<Display>(*m.engine, DisplaySettings{.headless = true});
    std::shared_ptr<Template> scene;
    try {
        scene = TemplateLibrary::global().build(video.name, video.source);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
    m.engine->setTargetFrameRate(float(video.fps));
    // The counter gives each video of this stage its own builder name.
    const std::string sceneName = "Video" + std::to_string(++m.scenes);
    // The builder holds a shared pointer, so the template lives as long as the builder may be
    // called.
    m.engine->scenes().addBuilder(sceneName, [scene](Scene& s) {
        scene->fillScene(s);
        return true;
    });
    m.engine->scenes().load(sceneName);
    m.engine->frame(); // the scene is built on this frame and starts on the next

    // This is the size of the captured pictures. The video's own width and height enter only in
    // the scale filter.
    const int width = Screen::width(), height = Screen::height();
    std::vector<std::string> args = {"ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-f", "rawvideo",
                                     "-pix_fmt", "rgba", "-s", std::to_string(width) + "x" + std::to_string(height),
                                     "-r", std::to_string(video.fps), "-i", "-"};
    std::vector<std::string> inputs;
    const std::string sound = soundGraph(video, 1, inputs);
    args.insert(args.end(), inputs.begin(), inputs.end());
    // The rows are flipped because they arrive bottom first. yuv420p stores colour at half size,
    // so the video's width and height should be even.
    const std::string picture = "[0:v]vflip,scale=" + std::to_string(video.width) + ":" +
                                std::to_string(video.height) + ":flags=bicubic,format=yuv420p[v];";
    // The drawn skies are soft gradients: without quantising biased by variance the encoder steps them into faint
    // rows of blocks that linger until the next key frame, like ghost words in the sky.
    args.insert(args.end(), {"-filter_complex", picture + sound, "-map", "[v]", "-map", "[a]", "-c:v", "libx264",
                             "-preset", "veryfast", "-tune", "animation", "-crf", "27", "-x264-params", "aq-mode=3",
                             "-g", std::to_string(video.fps * 2), "-c:a", "aac", "-b:a", "96k", "-t",
                             number(video.seconds), "-movflags", "+faststart", out});
    FramePipe pipe(args);
    if (!pipe.started()) {
        if (error) *error = "cannot start ffmpeg";
        return false;
    }
    // Rounds to the nearest whole frame: 2.5 s at 15 fps is 37.5, which gives 38.
    const long frames = static_cast<long>(video.seconds * video.fps + 0.5);
    bool written = true;
    using Clock = std::chrono::steady_clock;
    Clock::duration stepping{}, drawing{}, handing{};
    for (long i = 0; i < frames && written; ++i) {
        auto t0 = Clock::now();
        m.engine->frame();
        auto t1 = Clock::now();
        auto shot = m.display->capture();
        auto t2 = Clock::now();
        stepping += t1 - t0;
        drawing += t2 - t1;
        // Raw video has no marks between pictures, so one of another size would shift all that
        // follow.
        if (!shot || shot->width() != width || shot->height() != height) {
            if (error) *error = "cannot draw: " + (m.display->error().empty() ? "no picture" : m.display->error());
            written = false;
            break;
        }
        written = pipe.write(shot->pixels().data(), shot->pixels().size());
        handing += Clock::now() - t2;
    }
    auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    lastCost_ = {frames, seconds(stepping), seconds(drawing), seconds(handing)};
    // Called after a failed write too, so that the child is waited for.
    const bool made = pipe.finish();
    if (!written || !made) {
        // A reason already set, such as a missing picture, is kept.
        if (error && error->empty()) *error = "ffmpeg failed";
        return false;
    }
    return true;
}

} // namespace pellomar::media
