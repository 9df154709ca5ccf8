// Videos drawn by the app's own drawing: a scene template is played on the app's clock, offscreen, one frame at a
// time, and each picture is handed to FFmpeg together with the music and the narrator's lines.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pellomar::media {

/// The kit of the drawn videos' parts, below the app's assets.
inline constexpr const char* kSceneKit = "lesson/video/kit.lua";

/// A line of speech laid over the video at a time.
struct VoiceCue {
    double at = 0;
    std::string file;
};

/// "0.5 lessons/twinkle/say_sing.mp3; 30.5 lessons/twinkle/say_quiz.mp3": seconds and a file, by semicolons. False,
/// with the reason, for a cue without both.
bool parseVoiceCues(const std::string& text, std::vector<VoiceCue>& out, std::string* error);

struct SceneVideo {
    /// The template's text, and a name for its messages.
    std::string source;
    std::string name;
    int width = 960;
    int height = 540;
    double seconds = 0;
    int fps = 15;
    /// The music under the whole video (a file), or nothing.
    std::string music;
    /// The narrator's lines (files); the music steps back while one is said.
    std::vector<VoiceCue> voices;
};

/// The offscreen screen the scenes of a run are drawn on, made afresh for each, on a new clock. The GL surface under
/// it lasts for the process (`Display::closeSurface` at its end).
class SceneStage {
public:
    /// `assets` is the app's packaged folder (the kit and its art); `art` a folder whose pictures a scene names by
    /// their path below it (the recipes' own folder).
    SceneStage(std::string assets, std::string art);
    ~SceneStage();
    SceneStage(const SceneStage&) = delete;

    /// Draws the scene and writes the video to `out`; false with the reason.
    bool render(const SceneVideo& video, const std::string& out, std::string* error);

    /// What the last video cost: its frames, and the seconds spent running the scene, drawing and reading each
    /// picture back, and handing the pictures to FFmpeg (which waits when it cannot keep up).
    struct Cost {
        long frames = 0;
        double stepping = 0, drawing = 0, handing = 0;
    };
    Cost lastCost() const { return lastCost_; }

private:
    Cost lastCost_;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace pellomar::media
