// Recording takes of the microphone to WAV and encoding them to MP3, inside the audio engine.
#pragma once

#include "utils/engine/singletons.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <string>

namespace pellomar {

/// The engine's recorder entries, on the engine's own handle.
class AudioRecorder {
public:
    static constexpr const char* PluginName = "native-lib";
    using AudioRecorderSuccessCallback = void (*)();

    static void create();
    static void startRecord(const std::string& filePath);
    static void pauseRecord();
    static void resumeRecord();
    static void stopRecord();
    static void encodeToMp3(const std::string& wavPath, const std::string& mp3Path);
    static void setSuccessCallback(AudioRecorderSuccessCallback handler);
    static double getRecordTime() { return 0; }
    static void free();
    static void* Handle() { return arPtr; }

private:
    static inline void* arPtr = nullptr;
};

/// Names the takes (by time, under the user's folder), and deletes a take's WAV once its own MP3 exists.
class AudioRecordManager : public Singleton<AudioRecordManager> {
public:
    void createAudioRecorder();
    void startAudioRecorder();
    void pauseAudioRecorder();
    void stopAudioRecorder();
    void encodeAudioWavToMp3();
    void freeAudioRecorder();
    static void Mp3EncodeSuccess();
    static void deleteAudioRecordFile(const std::string& filePath);

    static inline std::string recordFileId;
    static inline std::string recordFileDirectory;
    static inline std::string wavFilePath;
    static inline std::string mp3FilePath;
    // Set on the engine's thread once a take's MP3 is complete, read on any other.
    static inline std::atomic<bool> audioSuccess{false};
    bool isAudioRecording = false;

private:
    struct Encoding {
        std::string wav, mp3;
    };
    // Encodings asked for and not yet finished, oldest first: the engine finishes them in that order.
    static inline std::mutex encodingMutex;
    static inline std::deque<Encoding> encodings;
};

} // namespace pellomar
