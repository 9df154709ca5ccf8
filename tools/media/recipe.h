// Sound and video recipes: short text files from which the build makes the app's sounds and videos.
//
//   # assets/mp3/Right.mp3.recipe             the output is the recipe's path without ".recipe"
//   notes: C5/8 E5/8 G5/8 [C5 E5 G5 C6]/2    notes by name and octave, a rest "r", chords in brackets
//   tempo: 132                               quarter notes a minute
//   instrument: 9                            General MIDI program (0 is the piano)
//   channel: 10                              MIDI channel (10 plays the drum kit; 1 unless told)
//   tail: 0                                  seconds the last note rings out (0.6 unless told; 0 for a loop)
//
//   say: 太棒了！                              speech, with `voice: cmn` and `speed: 150`
//   tone: 440 0.5                            a sine: frequency and seconds
//   video: 1280x720 6                        size and seconds, with `fps`, `background`, `text`, `text-color`,
//                                            `audio` (another output, relative to the outputs' root)
//   scene: main.scene.lua                    the video's pictures drawn by the app from a scene template beside
//                                            the recipe (tools/media/scene_parts.h), with `audio` under it and
//   voices: 0.5 lessons/x/say.mp3; 9 ...     the narrator's lines (outputs) at their seconds
//   zip: main.mp4 main.srt cover.svg          a zip of files beside the recipe, made ones or written ones, after
//                                            the files of the app's packaged folder named by `packaged`; with
//                                            `scramble: 90` every byte of it is XORed with the key's low byte
//   picture: drum.svg                        a drawing beside the recipe as a PNG, with `scale` (1 unless told), for
//                                            materials whose games know a picture by its PNG or JPEG name
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar::media {

enum class RecipeKind { Notes, Speech, Tone, Video, Archive, Picture };

struct Recipe {
    RecipeKind kind = RecipeKind::Tone;
    /// Every "key: value" line, in order of appearance (a repeated key keeps its last value).
    std::map<std::string, std::string> values;
    std::string value(const std::string& key, const std::string& fallback = {}) const;
};

/// Reads a recipe; nullopt with the reason in `error` when it names no kind or a line is not "key: value".
std::optional<Recipe> parseRecipe(std::string_view text, std::string* error);

/// One note or chord of a melody: MIDI keys (none for a rest) and its length in quarter notes.
struct NoteEvent {
    std::vector<int> keys;
    double quarters = 1;
};
/// "C4/4 D#4/8 r/4 [C4 E4 G4]/2": a length of /4 is a quarter, /8 an eighth, /2. a dotted half.
std::optional<std::vector<NoteEvent>> parseNotes(std::string_view text, std::string* error);

/// The order in which a folder's recipes are made: a video may take in a sound, and an archive takes in what the
/// others made.
enum class RecipeStage { Sounds, Videos, Archives };
RecipeStage stageOf(RecipeKind kind);

struct BuildSettings {
    std::string recipes; // folder searched for *.recipe
    std::string outputs; // where the outputs go, under the same relative paths
    std::string soundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    std::string font = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    /// The app's packaged folder, whose kit and art scenes draw with; without it a recipe with a scene fails.
    std::string assets;
    bool verbose = false;
    /// Only the recipes of this stage, else every stage in order.
    std::optional<RecipeStage> stage;
    /// Only this part of `parts` of the stage's recipes, so that several runs side by side make them between them:
    /// each recipe falls in one part, and parts of about equal work.
    int part = 0, parts = 1;
};

struct BuildReport {
    int built = 0;
    int upToDate = 0;
    std::vector<std::string> failures;
};

/// Makes every output whose recipe (or this tool's way of making it) changed since it was last made.
BuildReport buildAll(const BuildSettings& settings);

/// How the recipes of a stage fall into `parts`: for each recipe, in order, its part. The longest videos are dealt
/// first, each to the part with the least work so far; anything else counts as one unit of work.
std::vector<int> dealParts(const std::vector<Recipe>& recipes, int parts);

} // namespace pellomar::media
