/*
 * Turns a folder of small text recipes into sound, picture, video and zip files, skipping those
 * whose inputs have not changed. buildAll finds and parses the recipes, then goes through the
 * stages in order; dealParts chooses this run's share and buildOne makes each output. buildOne
 * compares a fingerprint of the inputs with a stamp kept under the outputs, calls the maker for
 * the recipe's kind, and writes a new stamp only after success. Sound makers write a temporary WAV
 * that encodeTo converts, while videos and archives read what earlier stages left in the outputs
 * folder, so the order of stages matters. Makers report failure by returning false with a reason
 * in `error`, which ends up in the BuildReport.
 */
#include "recipe.h"

#include "scene_video.h"

#include "platform/archive/zip.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_decode.h"
#include "platform/render/texture.h"

#include <fcntl.h>
#include <fluidsynth.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <numbers>
#include <sstream>

// Handed to posix_spawnp so that the programs started here inherit this process's environment.
extern char** environ;

namespace pellomar::media {

namespace fs = std::filesystem;

namespace {

/// Bumped whenever outputs are made differently, so that they are all made again.
constexpr const char* kToolVersion = "media-2";
// The synth's setting, the sample counts and the rate stored in the PCM all come from this one
// number; if they differed, notes would play at the wrong pitch and speed.
constexpr int kSynthRate = 44100;

// Strips white space at both ends, which also drops the carriage return of a Windows line ending.
// The casts matter because isspace is undefined for negative values, and the bytes of UTF-8 text
// can be negative as plain char.
std::string trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}

// Gives an empty string for a file that cannot be opened, with no error. The stamp check and
// fingerprint lean on this: a missing stamp simply fails to match, and a missing input is left for
// the maker to report.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// Runs a program with its arguments as they are (no shell), its errors on our standard error; true when it
/// exits with 0.
bool run(const std::vector<std::string>& args, std::string* error) {
    // The pointers refer into `args`, which outlives the call, and the list has to end with a null
    // pointer. `args` must hold at least the program's name.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 1 of the child goes to /dev/null, so a tool's chatter does not mix with the lines
    // this program prints.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Looks the program up in PATH. The error comes back as the return value, not through errno.
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        if (error) *error = "cannot start " + args[0];
        return false;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal has no exit status, so WIFEXITED is tested first and such an end
    // counts as a failure.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        if (error) *error = args[0] + " failed";
        return false;
    }
    return true;
}

bool writeWav(const PcmData& pcm, const fs::path& path) {
    auto bytes = encodeWav(pcm);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

/// Turns a WAV file into the output's format (by extension).
bool encodeTo(const fs::path& wav, const fs::path& out, std::string* error) {
    // Only the last extension counts: "Right.mp3" gives ".mp3", and a name without a dot gives an
    // empty string, which is handled below as MP3.
    std::string ext = out.extension().string();
    if (ext == ".wav") {
        fs::copy_file(wav, out, fs::copy_options::overwrite_existing);
        return true;
    }
    // The -y lets ffmpeg replace an output left from an earlier build instead of asking about it.
    std::vector<std::string> args = {"ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-i", wav.string()};
    // A sound asked for by a name without an extension is MP3 inside; the player tells the format from the bytes.
    if (ext.empty()) args.insert(args.end(), {"-codec:a", "libmp3lame", "-b:a", "96k", "-f", "mp3"});
    else if (ext == ".mp3") args.insert(args.end(), {"-codec:a", "libmp3lame", "-q:a", "4"});
    else if (ext == ".ogg") args.insert(args.end(), {"-codec:a", "libvorbis", "-q:a", "4"});
    else {
        if (error) *error = "no sound format for " + ext;
        return false;
    }
    args.push_back(out.string());
    return run(args, error);
}

// Turns a note name into its MIDI key, as (octave + 1) * 12 plus the step within the octave. "C4"
// gives 4 * 12 + 12 + 0 = 60, "Bb3" gives 36 + 12 + 11 - 1 = 58, and "C-1" gives 0, the lowest. A
// name without an octave, with anything after its digits, or outside 0 to 127 gives nullopt.
std::optional<int> keyOf(std::string_view name) {
    // Semitones above C, indexed by letter from A. Octaves start at C, so A and B carry the
    // highest steps.
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2) return std::nullopt;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int key = steps[letter - 'A'];
    // Accidentals are read from the second character on, so the first "b" of "bb3" is the note B
    // and the second is the flat. Several may follow one another, each moving the key by one.
    std::size_t i = 1;
    while (i < name.size() && (name[i] == '#' || name[i] == 'b')) key += name[i++] == '#' ? 1 : -1;
    if (i >= name.size()) return std::nullopt;
    int octave = 0;
    bool negative = name[i] == '-';
    if (negative) ++i;
    if (i >= name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
    for (; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
        octave = octave * 10 + (name[i] - '0');
    }
    int midi = (negative ? -octave : octave) * 12 + 12 + key;
    if (midi < 0 || midi > 127) return std::nullopt;
    return midi;
}

// --- makers ----------------------------------------------------------------------------------------------------------

bool makeNotes(const Recipe& r, const BuildSettings& s, const fs::path& out, std::string* error) {
    // Notes are parsed before the synth exists, so a malformed melody returns early with nothing
    // to release.
    auto notes = parseNotes(r.value("notes"), error);
    if (!notes) return false;
    // The fallback of 120 serves only when the line is absent. Text that is not a number reads as
    // 0 in atof and is then clamped to 20; the settings below behave in the same way with their
    // own limits.
    double tempo = std::clamp(std::atof(r.value("tempo", "120").c_str()), 20.0, 400.0);
    int program = std::clamp(std::atoi(r.value("instrument", "0").c_str()), 0, 127);
    int velocity = std::clamp(std::atoi(r.value("velocity", "100").c_str()), 1, 127);
    // Channel 10 is the drum kit; a loop gives no ring-out, so that it repeats in time.
    int channel = std::clamp(std::atoi(r.value("channel", "1").c_str()), 1, 16) - 1;
    double tail = std::clamp(std::atof(r.value("tail", "0.6").c_str()), 0.0, 5.0);

    // Warnings and informational messages of FluidSynth are silenced; its errors still get
    // through.
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", kSynthRate);
    fluid_settings_setnum(settings, "synth.gain", 1.0);
    fluid_synth_t* synth = new_fluid_synth(settings);
    bool ok = fluid_synth_sfload(synth, s.soundFont.c_str(), 1) != FLUID_FAILED;
    PcmData pcm;
    pcm.channels = 2;
    pcm.sampleRate = kSynthRate;
    if (ok) {
        fluid_synth_program_change(synth, channel, program);
        std::vector<float> left, right;
        // Advances the synth by the given time and appends the result to `pcm`. The synth keeps
        // its state between calls, so notes begun before one call go on sounding in the next.
        auto render = [&](double seconds) {
            auto n = static_cast<int>(seconds * kSynthRate);
            left.assign(static_cast<std::size_t>(n), 0.f);
            right.assign(static_cast<std::size_t>(n), 0.f);
            fluid_synth_write_float(synth, n, left.data(), 0, 1, right.data(), 0, 1);
            // The synth fills separate left and right buffers, while the PCM holds the two
            // channels interleaved, left first.
            for (int i = 0; i < n; ++i) pcm.samples.insert(pcm.samples.end(), {left[i], right[i]});
        };
        for (auto& e : *notes) {
            // Tempo counts quarter notes a minute: at 120 a quarter lasts 0.5 s, of which about
            // 0.46 s is rendered with the keys held and 0.04 s after their release. A rest has no
            // keys, so the same two calls just let time pass.
            double seconds = e.quarters * 60.0 / tempo;
            for (int k : e.keys) fluid_synth_noteon(synth, channel, k, velocity);
            render(seconds * 0.92); // a little air between notes
            for (int k : e.keys) fluid_synth_noteoff(synth, channel, k);
            render(seconds * 0.08);
        }
        if (tail > 0) render(tail); // the last note rings out
    } else if (error) {
        *error = "cannot load the sound font " + s.soundFont;
    }
    // The synth was built on these settings, so it has to go before them. Both are released
    // whether or not the sound font loaded.
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    if (!ok) return false;
    // The temporary name is built from the full output path, so runs working side by side on
    // different outputs do not share a file. It is removed after success and failure alike.
    fs::path wav = out.string() + ".tmp.wav";
    ok = writeWav(pcm, wav) && encodeTo(wav, out, error);
    fs::remove(wav);
    return ok;
}

// Speaks the text into a temporary WAV with espeak-ng, then encodes that as the output's extension
// asks. The "--" ends the options, so a text that begins with a dash is still spoken.
bool makeSpeech(const Recipe& r, const fs::path& out, std::string* error) {
    std::string text = r.value("say");
    if (text.empty()) {
        if (error) *error = "nothing to say";
        return false;
    }
    fs::path wav = out.string() + ".tmp.wav";
    bool ok =
        run({"espeak-ng", "-v", r.value("voice", "cmn"), "-s", r.value("speed", "150"), "-w", wav.string(), "--", text},
            error) &&
        encodeTo(wav, out, error);
    fs::remove(wav);
    return ok;
}

// Draws the file named by `picture`, looked up relative to the recipe's folder, at the given scale
// and saves it as PNG whatever extension the output has.
bool makePicture(const Recipe& r, const fs::path& recipe, const fs::path& out, std::string* error) {
    const fs::path drawing = recipe.parent_path() / r.value("picture");
    const float scale = std::strtof(r.value("scale", "1").c_str(), nullptr);
    // Written as a negated range so that NaN, for which every comparison is false, is refused too.
    // Text that is not a number reads as 0 and is refused as well.
    if (!(scale > 0 && scale <= 8)) {
        if (error) *error = "a picture's scale is between 0 and 8";
        return false;
    }
    auto texture = Texture::load(drawing.string(), scale);
    if (!texture || !texture->savePng(out.string())) {
        if (error) *error = "cannot draw " + drawing.string();
        return false;
    }
    return true;
}

bool makeTone(const Recipe& r, const fs::path& out, std::string* error) {
    std::istringstream in(r.value("tone"));
    double hz = 0, seconds = 0;
    in >> hz >> seconds;
    // A missing or unreadable number leaves a 0 in `hz` or `seconds`, which this test refuses. The
    // upper limits keep the frequency below half the sample rate and the buffer to ten minutes.
    if (!(hz > 0 && hz < 20000 && seconds > 0 && seconds <= 600)) {
        if (error) *error = "a tone needs a frequency and seconds";
        return false;
    }
    PcmData pcm;
    pcm.sampleRate = kSynthRate;
    auto n = static_cast<std::size_t>(seconds * kSynthRate);
    pcm.samples.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The level rises over the first 200 samples and falls over the last 200, about 4.5 ms
        // each. Sample 50 is at 50 / 200 = a quarter of full level; in a tone shorter than 400
        // samples the two ramps meet before full level.
        double fade = std::min({1.0, double(i) / 200, double(n - i) / 200}); // no clicks at the ends
        pcm.samples[i] = static_cast<float>(0.5 * fade * std::sin(2 * std::numbers::pi * hz * double(i) / kSynthRate));
    }
    fs::path wav = out.string() + ".tmp.wav";
    bool ok = writeWav(pcm, wav) && encodeTo(wav, out, error);
    fs::remove(wav);
    return ok;
}

/// Escapes text for FFmpeg's filter arguments.
std::string filterText(std::string_view text) {
    // These characters separate or quote parts of a filter description, so inside a value each
    // gets a backslash: "3:00" becomes "3\:00". No shell is involved, so nothing is escaped for
    // one.
    std::string out;
    for (char c : text) {
        if (c == '\\' || c == ':' || c == '\'' || c == '%' || c == ',' || c == ';' || c == '[' || c == ']') out += '\\';
        out += c;
    }
    return out;
}

// Builds one ffmpeg command: a plain colour as the picture source, optional centred text and
// running clock drawn over it, and either a made sound or silence as the audio.
bool makeVideo(const Recipe& r, const BuildSettings& s, const fs::path& out, std::string* error) {
    int width = 0, height = 0;
    double seconds = 0;
    if (std::sscanf(r.value("video").c_str(), "%dx%d %lf", &width, &height, &seconds) != 3 || width < 16 ||
        height < 16 || width > 3840 || height > 2160 || seconds <= 0 || seconds > 1200) {
        if (error) *error = "a video needs WIDTHxHEIGHT and seconds";
        return false;
    }
    // Clearing the lowest bit rounds an odd size down, 1281 to 1280, because yuv420p stores colour
    // at half size both ways and needs even sides. The minimum of 16 checked above still holds
    // afterwards.
    width &= ~1;
    height &= ~1;
    int fps = std::clamp(std::atoi(r.value("fps", "30").c_str()), 1, 60);
    std::string background = r.value("background", "#FFF6E5");
    std::string picture = "color=c=" + filterText(background) + ":s=" + std::to_string(width) + "x" +
                          std::to_string(height) + ":r=" + std::to_string(fps) + ":d=" + std::to_string(seconds);
    if (std::string text = r.value("text"); !text.empty()) {
        // Text size follows the picture: at a height of 720 the text is 90 high and the clock 45.
        picture += ",drawtext=fontfile=" + filterText(s.font) + ":text=" + filterText(text) +
                   ":fontcolor=" + filterText(r.value("text-color", "#3B3355")) +
                   ":fontsize=" + std::to_string(height / 8) + ":x=(w-text_w)/2:y=(h-text_h)/2";
    }
    if (r.value("clock") == "yes")
        picture += ",drawtext=fontfile=" + filterText(s.font) +
                   ":text='%{pts\\:hms}':fontcolor=#3B3355:fontsize=" + std::to_string(height / 16) +
                   ":x=(w-text_w)/2:y=h-2*text_h";
    std::vector<std::string> args = {"ffmpeg", "-hide_banner", "-loglevel", "error", "-y",
                                     "-f",     "lavfi",        "-i",        picture};
    if (std::string audio = r.value("audio"); !audio.empty()) {
        // The sound is taken from the outputs, so its own recipe must already have been made; that
        // is why sounds are an earlier stage. Names containing ".." are refused so that the path
        // does not climb out of that folder.
        fs::path source = fs::path(s.outputs) / audio;
        if (audio.find("..") != std::string::npos || !fs::exists(source)) {
            if (error) *error = "no sound " + audio + " among the outputs";
            return false;
        }
        // apad continues a short sound with silence, and -t then ends the output at the video's
        // length, so a longer sound is cut and a shorter one does not end the video early.
        args.insert(args.end(), {"-i", source.string(), "-af", "apad", "-t", std::to_string(seconds)});
    } else {
        args.insert(args.end(), {"-f", "lavfi", "-i", "anullsrc=r=44100:cl=stereo", "-t", std::to_string(seconds)});
    }
    // A group of pictures as long as the frame rate puts a key frame at least once a second, which
    // makes seeking quick; faststart moves the index to the front so that playback can begin
    // before the whole file is read.
    args.insert(args.end(), {"-c:v", "libx264", "-preset", "veryfast", "-g", std::to_string(fps), "-pix_fmt", "yuv420p",
                             "-c:a", "aac", "-movflags", "+faststart", "-shortest", out.string()});
    return run(args, error);
}

/// A video whose pictures the app draws from a scene template beside the recipe.
bool makeSceneVideo(const Recipe& r, const BuildSettings& s, SceneStage& stage, const fs::path& recipe,
                    const fs::path& out, std::string* error) {
    SceneVideo video;
    if (std::sscanf(r.value("video").c_str(), "%dx%d %lf", &video.width, &video.height, &video.seconds) != 3 ||
        video.width < 16 || video.height < 16 || video.width > 3840 || video.height > 2160 || video.seconds <= 0 ||
        video.seconds > 1200) {
        if (error) *error = "a video needs WIDTHxHEIGHT and seconds";
        return false;
    }
    video.width &= ~1;
    video.height &= ~1;
    video.fps = std::clamp(std::atoi(r.value("fps", "15").c_str()), 1, 60);
    const std::string sceneName = r.value("scene");
    // Narrower than the check on sounds: no folders at all, since the scene has to lie beside its
    // recipe.
    if (sceneName.find('/') != std::string::npos || sceneName.find("..") != std::string::npos) {
        if (error) *error = "a scene is a file beside its recipe: " + sceneName;
        return false;
    }
    const fs::path sceneFile = recipe.parent_path() / sceneName;
    if (!fs::exists(sceneFile)) {
        if (error) *error = "no scene " + sceneName;
        return false;
    }
    video.source = readText(sceneFile);
    video.name = fs::relative(sceneFile, s.recipes).string();
    // Resolves a name among the outputs to a full path, or sets `error` and gives nullopt. Both
    // the music and every voice line go through it.
    auto output = [&](const std::string& name) -> std::optional<std::string> {
        fs::path file = fs::path(s.outputs) / name;
        if (name.find("..") != std::string::npos || !fs::exists(file)) {
            if (error) *error = "no sound " + name + " among the outputs";
            return std::nullopt;
        }
        return file.string();
    };
    if (std::string audio = r.value("audio"); !audio.empty()) {
        auto file = output(audio);
        if (!file) return false;
        video.music = *file;
    }
    if (!parseVoiceCues(r.value("voices"), video.voices, error)) return false;
    for (auto& v : video.voices) {
        auto file = output(v.file);
        if (!file) return false;
        // The cue's name, relative to the outputs, is replaced by the full path before the stage
        // gets the video.
        v.file = *file;
    }
    return stage.render(video, out.string(), error);
}

/// The files of a zip recipe, each as (name in the archive, file): a made output beside the recipe's output first,
/// else a written file beside the recipe. Names are plain file names.
std::optional<std::vector<std::pair<std::string, fs::path>>> archiveEntries(const Recipe& r, const fs::path& recipe,
                                                                            const fs::path& out, const BuildSettings& s,
                                                                            std::string* error) {
    // buildOne uses this list for the stamp and makeArchive for the zip itself, so both choose the
    // same file for a name. Order is kept: packaged files, then the names of the `zip` line.
    std::vector<std::pair<std::string, fs::path>> entries;
    // Files of the app's packaged folder come first, under their own file names.
    std::istringstream packaged(r.value("packaged"));
    for (std::string name; packaged >> name;) {
        const fs::path file = fs::path(s.assets) / name;
        if (s.assets.empty() || name.find("..") != std::string::npos || !fs::exists(file)) {
            if (error) *error = "no packaged file " + name + " for the zip";
            return std::nullopt;
        }
        // A packaged name may include folders, but only its last part is kept: "art/drum.svg"
        // enters the zip as "drum.svg".
        entries.emplace_back(file.filename().string(), file);
    }
    std::istringstream in(r.value("zip"));
    for (std::string name; in >> name;) {
        if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "..") {
            if (error) *error = "zip entries are plain file names: " + name;
            return std::nullopt;
        }
        // The made file is looked for in the output's folder and the written one in the recipe's;
        // when both exist, the made one wins.
        fs::path made = out.parent_path() / name, written = recipe.parent_path() / name;
        if (fs::exists(made)) entries.emplace_back(name, made);
        else if (fs::exists(written)) entries.emplace_back(name, written);
        else {
            if (error) *error = "no file " + name + " for the zip";
            return std::nullopt;
        }
    }
    if (entries.empty() && error) *error = "a zip needs files";
    if (entries.empty()) return std::nullopt;
    return entries;
}

bool makeArchive(const Recipe& r, const fs::path& recipe, const fs::path& out, const BuildSettings& s,
                 std::string* error) {
    auto entries = archiveEntries(r, recipe, out, s, error);
    if (!entries) return false;
    auto zip = ZipWriter::create(out.string(), error);
    if (!zip) return false;
    for (auto& [name, file] : *entries)
        if (!zip->addFile(name, file.string(), 0)) {
            if (error) *error = "cannot add " + name;
            return false;
        }
    // The archive has to be finished before the scrambling below, which reads the whole file back
    // from disk and rewrites it in place.
    if (!zip->close(error)) return false;
    if (std::string key = r.value("scramble"); !key.empty()) {
        // Stored scrambled: every byte XORed with the key's low byte.
        std::ifstream in(out, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        // Only the low eight bits count, so 90 and 346 (256 + 90) scramble alike. With 90, hex 5A,
        // the byte 50 becomes 0A, and the same XOR again brings 50 back.
        const char low = static_cast<char>(std::stoi(key) & 0xFF);
        for (char& c : bytes) c ^= low;
        std::ofstream(out, std::ios::binary | std::ios::trunc) << bytes;
    }
    return true;
}

/// What an output depends on: the recipe, the tool's version, any sound it takes in, and for a drawn video its scene
/// and the pictures beside it.
std::string fingerprint(const Recipe& r, const std::string& text, const fs::path& recipe, const BuildSettings& s) {
    // Gathers the contents of the inputs, not their times, so touching a file without changing it
    // causes no new build. An input that cannot be read adds only its line break. What an archive
    // packs is added in buildOne.
    std::string all = std::string(kToolVersion) + "\n" + text;
    if (std::string audio = r.value("audio"); !audio.empty()) all += "\n" + readText(fs::path(s.outputs) / audio);
    std::vector<VoiceCue> voices;
    if (parseVoiceCues(r.value("voices"), voices, nullptr))
        for (auto& v : voices) all += "\n" + readText(fs::path(s.outputs) / v.file);
    if (std::string drawing = r.value("picture"); !drawing.empty()) all += "\n" + readText(recipe.parent_path() / drawing);
    if (std::string scene = r.value("scene"); !scene.empty()) {
        all += "\n" + readText(recipe.parent_path() / scene);
        std::vector<fs::path> pictures;
        std::error_code ec;
        for (auto& e : fs::directory_iterator(recipe.parent_path(), ec))
            if (e.path().extension() == ".svg") pictures.push_back(e.path());
        // Directory iteration has no fixed order; without sorting, the same pictures could give
        // another fingerprint and a needless rebuild.
        std::sort(pictures.begin(), pictures.end());
        for (auto& p : pictures) all += "\n" + readText(p);
        if (!s.assets.empty()) all += "\n" + readText(fs::path(s.assets) / kSceneKit);
    }
    return std::to_string(std::hash<std::string>{}(all));
}

} // namespace

// The fallback stands in only for a missing key. A line such as "voice:" with nothing after it
// yields an empty string, not the fallback.
std::string Recipe::value(const std::string& key, const std::string& fallback) const {
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

std::optional<Recipe> parseRecipe(std::string_view text, std::string* error) {
    Recipe r;
    int lineNo = 0;
    // The bound includes text.size() so that a last line without a line break is read too; after
    // it `at` passes the end and the loop stops. When the text does end in a line break, the extra
    // round sees an empty line and skips it.
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string line = trim(text.substr(at, end - at));
        at = end + 1;
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        // Only the first colon divides the line, so "text: 3:00" keeps "3:00" as its value.
        auto colon = line.find(':');
        if (colon == std::string::npos) {
            if (error) *error = "line " + std::to_string(lineNo) + " is not \"key: value\"";
            return std::nullopt;
        }
        r.values[trim(line.substr(0, colon))] = trim(line.substr(colon + 1));
    }
    // The first match decides when a recipe has lines of several kinds, so a recipe with both
    // `tone` and `video` is a tone. `scene` names no kind by itself: a drawn video still needs its
    // `video` line.
    if (r.values.count("notes")) r.kind = RecipeKind::Notes;
    else if (r.values.count("say")) r.kind = RecipeKind::Speech;
    else if (r.values.count("tone")) r.kind = RecipeKind::Tone;
    else if (r.values.count("video")) r.kind = RecipeKind::Video;
    else if (r.values.count("zip")) r.kind = RecipeKind::Archive;
    else if (r.values.count("picture")) r.kind = RecipeKind::Picture;
    else {
        if (error) *error = "no notes, say, tone, video, zip or picture line";
        return std::nullopt;
    }
    return r;
}

// Reads a melody event by event: a chord in brackets or a single name, then an optional length.
// Without a length an event lasts one quarter. Anything unreadable ends the whole parse with
// nullopt, so no partial melody is returned.
std::optional<std::vector<NoteEvent>> parseNotes(std::string_view text, std::string* error) {
    std::vector<NoteEvent> out;
    std::string s(text);
    std::size_t i = 0;
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::nullopt;
    };
    while (i < s.size()) {
        if (std::isspace(static_cast<unsigned char>(s[i])) || s[i] == ',') {
            ++i;
            continue;
        }
        NoteEvent e;
        std::string keysText;
        if (s[i] == '[') {
            auto close = s.find(']', i);
            if (close == std::string::npos) return fail("a chord is not closed");
            keysText = s.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            std::size_t j = i;
            while (j < s.size() && s[j] != '/' && !std::isspace(static_cast<unsigned char>(s[j]))) ++j;
            keysText = s.substr(i, j - i);
            i = j;
        }
        // One path serves chords and single notes alike. An "r" adds no key, so an event of only
        // "r" becomes a rest that still takes its time.
        std::istringstream names(keysText);
        for (std::string name; names >> name;) {
            if (name == "r") continue;
            auto key = keyOf(name);
            if (!key) return fail("not a note: " + name);
            e.keys.push_back(*key);
        }
        if (i < s.size() && s[i] == '/') {
            std::size_t j = ++i;
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
            // A slash without digits reads as 0 and is refused here, which also keeps the division
            // below away from zero. "/8" gives 4 / 8 = 0.5 quarters, and "/8." gives 0.5 * 1.5 =
            // 0.75.
            int division = std::atoi(s.substr(i, j - i).c_str());
            if (division <= 0 || division > 64) return fail("not a note length: /" + s.substr(i, j - i));
            e.quarters = 4.0 / division;
            i = j;
            if (i < s.size() && s[i] == '.') {
                e.quarters *= 1.5;
                ++i;
            }
        }
        out.push_back(std::move(e));
    }
    if (out.empty()) return fail("no notes");
    return out;
}

// Pictures and every kind of sound fall in the first stage, so they are ready for the videos and
// archives that take them in.
RecipeStage stageOf(RecipeKind kind) {
    switch (kind) {
    case RecipeKind::Video: return RecipeStage::Videos;
    case RecipeKind::Archive: return RecipeStage::Archives;
    default: return RecipeStage::Sounds;
    }
}

namespace {

/// A video's work in millions of pixels drawn and encoded; a drawn one is drawn frame by frame, a plain one is
/// mostly one colour and costs far less.
double workOf(const Recipe& r) {
    // Weights only steer how dealParts shares out the recipes; they do not affect what is made. A
    // size that cannot be read also counts as 1, since its maker refuses it without drawing.
    if (r.kind != RecipeKind::Video) return 1;
    int width = 0, height = 0;
    double seconds = 0;
    if (std::sscanf(r.value("video").c_str(), "%dx%d %lf", &width, &height, &seconds) != 3) return 1;
    const bool drawn = !r.value("scene").empty();
    const int fps = std::clamp(std::atoi(r.value("fps", drawn ? "15" : "30").c_str()), 1, 60);
    // The clamps match the limits of the video makers. "1280x720 6" drawn at 15 frames a second is
    // 90 frames of 0.9216 million pixels, about 83 units; as a plain video at 30 it is about 166 /
    // 20, or 8.3.
    const double pixels = std::clamp(seconds, 0.0, 1200.0) * fps * std::clamp(width, 0, 3840) *
                          std::clamp(height, 0, 2160) / 1e6;
    return std::max(1.0, drawn ? pixels : pixels / 20);
}

/// One recipe found under the recipes' folder.
struct Found {
    fs::path path;
    std::string text;
    // Empty when parsing failed, with the reason in `error`; buildOne requires it to be filled.
    std::optional<Recipe> recipe;
    std::string error;
};

// Makes one output unless its stamp shows it is current. `stage` is shared between calls: the
// first drawn video opens it and later ones reuse it.
void buildOne(const Found& found, const BuildSettings& s, std::unique_ptr<SceneStage>& stage, BuildReport& report) {
    const fs::path& path = found.path;
    fs::path rel = fs::relative(path, s.recipes);
    // stem() drops only ".recipe", so "mp3/Right.mp3.recipe" is made as "mp3/Right.mp3", with its
    // stamp at ".recipes/mp3/Right.mp3.recipe.stamp" under the outputs.
    fs::path out = fs::path(s.outputs) / rel.parent_path() / path.stem();
    fs::path stamp = fs::path(s.outputs) / ".recipes" / (rel.string() + ".stamp");
    const Recipe& recipe = *found.recipe;
    std::string error;
    std::error_code ec;
    std::string print = fingerprint(recipe, found.text, path, s);
    // If an entry is missing, no file hashes are added, so the result cannot equal the stamp of a
    // successful build. makeArchive then runs and reports which file it lacks.
    if (recipe.kind == RecipeKind::Archive) // an archive is made again when a file in it changed
        if (auto entries = archiveEntries(recipe, path, out, s, nullptr))
            for (auto& [name, file] : *entries) print += "\n" + std::to_string(std::hash<std::string>{}(readText(file)));
    // The output itself must exist too, so deleting it is enough to have it made again.
    if (fs::exists(out) && readText(stamp) == print) {
        ++report.upToDate;
        return;
    }
    fs::create_directories(out.parent_path(), ec);
    fs::create_directories(stamp.parent_path(), ec);
    bool ok = false;
    switch (recipe.kind) {
    case RecipeKind::Notes: ok = makeNotes(recipe, s, out, &error); break;
    case RecipeKind::Speech: ok = makeSpeech(recipe, out, &error); break;
    case RecipeKind::Tone: ok = makeTone(recipe, out, &error); break;
    case RecipeKind::Video:
        if (recipe.value("scene").empty()) ok = makeVideo(recipe, s, out, &error);
        else if (s.assets.empty()) error = "a drawn video needs the app's assets";
        else {
            if (!stage) stage = std::make_unique<SceneStage>(s.assets, s.recipes);
            ok = makeSceneVideo(recipe, s, *stage, path, out, &error);
            if (ok && s.verbose) {
                auto c = stage->lastCost();
                std::printf("drew %ld frames: %.1f s running the scene, %.1f s drawing, %.1f s encoding\n", c.frames,
                            c.stepping, c.drawing, c.handing);
            }
        }
        break;
    case RecipeKind::Archive: ok = makeArchive(recipe, path, out, s, &error); break;
    case RecipeKind::Picture: ok = makePicture(recipe, path, out, &error); break;
    }
    if (!ok) {
        // Removes a partial or outdated output. An old stamp may remain, but with the output gone
        // the check above does not take it as up to date.
        fs::remove(out, ec);
        report.failures.push_back(rel.string() + ": " + error);
        return;
    }
    // Written last, so a run that stops midway leaves no stamp vouching for an unfinished output.
    std::ofstream(stamp) << print;
    ++report.built;
    if (s.verbose) std::printf("made %s\n", out.string().c_str());
}

} // namespace

std::vector<int> dealParts(const std::vector<Recipe>& recipes, int parts) {
    // A count below one is treated as one, so there is at least one load to choose from.
    parts = std::max(parts, 1);
    std::vector<std::size_t> order(recipes.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::vector<double> work(recipes.size());
    for (std::size_t i = 0; i < recipes.size(); ++i) work[i] = workOf(recipes[i]);
    // Heaviest first, so the light recipes can even out the loads at the end. The stable sort
    // keeps equal work in input order, which lets separate runs with the same list arrive at the
    // same dealing without talking to each other.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return work[a] > work[b]; });
    std::vector<double> load(static_cast<std::size_t>(parts), 0.0);
    std::vector<int> part(recipes.size(), 0);
    for (std::size_t i : order) {
        // Among equal loads the first part is taken. Work of 8, 5 and 4 over two parts goes 8 to
        // part 0, 5 to part 1, then 4 to part 1 as 5 is less than 8, ending at 8 and 9.
        auto least = std::min_element(load.begin(), load.end());
        part[i] = static_cast<int>(least - load.begin());
        *least += work[i];
    }
    return part;
}

BuildReport buildAll(const BuildSettings& s) {
    BuildReport report;
    std::unique_ptr<SceneStage> stage; // opened at the first drawn video
    std::vector<Found> found;
    std::error_code ec;
    if (fs::is_directory(s.recipes, ec))
        for (auto& entry : fs::recursive_directory_iterator(s.recipes, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".recipe") found.push_back({entry.path()});
    // The order fixes how dealParts breaks ties, and directory iteration promises none; sorted
    // paths give every run over the same folder the same shares.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.path < b.path; });
    for (auto& f : found) {
        f.text = readText(f.path);
        f.recipe = parseRecipe(f.text, &f.error);
    }
    // A recipe that cannot be read belongs to no stage; the first part of the first stage asked for tells of it.
    const bool tellsBroken = s.part == 0 && (!s.stage || *s.stage == RecipeStage::Sounds);
    if (tellsBroken)
        for (auto& f : found)
            if (!f.recipe) report.failures.push_back(fs::relative(f.path, s.recipes).string() + ": " + f.error);
    // Each stage finishes its share before the next begins. When runs cover single stages or
    // parts, the outputs taken in from earlier stages must already be there.
    for (RecipeStage each : {RecipeStage::Sounds, RecipeStage::Videos, RecipeStage::Archives}) {
        if (s.stage && *s.stage != each) continue;
        // `mine` and `recipes` run in parallel, so index i means the same recipe in both and in
        // `part`. The pointers stay valid because `found` no longer grows here.
        std::vector<const Found*> mine;
        std::vector<Recipe> recipes;
        for (auto& f : found)
            if (f.recipe && stageOf(f.recipe->kind) == each) {
                mine.push_back(&f);
                recipes.push_back(*f.recipe);
            }
        std::vector<int> part = dealParts(recipes, s.parts);
        for (std::size_t i = 0; i < mine.size(); ++i)
            if (part[i] == s.part) buildOne(*mine[i], s, stage, report);
    }
    return report;
}

} // namespace pellomar::media
