#include "tests/sound/stepped_mix.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <stdlib.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "common/decimal.h"
#include "common/file_util.h"
#include "common/game_rc.h"
#include "game/app/scene_game.h"
#include "game/media/sdl_sound_device.h"
#include "game/media/sound.h"
#include "game/playfield/game.h"
#include "tests/sound/sound_levels.h"
#include "tests/stages/shipped_stages.h"
#include "tests/support/game_directory.h"

namespace {

constexpr int bufferSamples = 4096;
constexpr double samplesPerMillisecond = sampleRate / 1000.0;
// Mixed after the play's last turn, so that its last sounds end.
constexpr long tailBuffers = 11;
// The disk driver's pause after writing each buffer: the play takes the mixer back within it.
const char* const diskDelay = "20";

// The real device, with the music or the effects kept silent.
class MutingDevice : public SdlSoundDevice {
  public:
    explicit MutingDevice(const std::string& only)
        : musicOn(only != "effects"), effectsOn(only != "music") {}

    void setVolumes(int music, int effects) override {
        SdlSoundDevice::setVolumes(musicOn ? music : 0, effectsOn ? effects : 0);
    }
    void setChannelVolume(int channel, int volume) override {
        SdlSoundDevice::setChannelVolume(channel, effectsOn ? volume : 0);
    }

  private:
    bool musicOn;
    bool effectsOn;
};

// Buffers the mixer has finished since the count was registered, counted on the audio thread.
// The driver writes each buffer it mixed before it stops, so the file holds these and those
// mixed before the count began.
std::atomic<long> mixedBuffers{0};

void countBuffer(int, void*, int, void*) {
    mixedBuffers.fetch_add(1);
}

// Lets the mixer mix one buffer and takes it back: false when it mixed more than one meanwhile.
bool mixOneBuffer() {
    const long before = mixedBuffers.load();
    SDL_UnlockAudio();
    while (mixedBuffers.load() == before) {
        SDL_Delay(1);
    }
    SDL_LockAudio();
    return mixedBuffers.load() == before + 1;
}

// Keeps `count` buffers of the recording from buffer `first` of the count on. The buffers mixed
// before the count began are those the file holds beyond the count.
std::string trimmed(const std::string& file, long first, long count) {
    std::string bytes;
    if (!readWholeFile(file, bytes)) {
        throw std::runtime_error("no recording in " + file);
    }
    const std::size_t bufferBytes = bufferSamples * sizeof(std::int16_t);
    const long uncounted = static_cast<long>(bytes.size() / bufferBytes) - mixedBuffers.load();
    const std::size_t begin = static_cast<std::size_t>(uncounted + first) * bufferBytes;
    const std::size_t length = static_cast<std::size_t>(count) * bufferBytes;
    if (uncounted < 0 || bytes.size() < begin + length) {
        throw std::runtime_error("the recording in " + file + " is short");
    }
    return bytes.substr(begin, length);
}

}  // namespace

std::map<std::string, std::string> stageWithSounds(int stage) {
    std::map<std::string, std::string> files = {
        {stagePath(stage), GameDirectory::repositoryFile(stagePath(stage))},
        {stageKitPath, GameDirectory::repositoryFile(stageKitPath)}};
    const std::filesystem::path sounds = std::filesystem::path(VANTLE_GAME_FOLDER) / "data/sounds";
    for (const auto& entry : std::filesystem::directory_iterator(sounds)) {
        files["data/sounds/" + entry.path().filename().string()] =
            readExistingFile(entry.path().string());
    }
    return files;
}

int worldTurn(Game& world) {
    if (playTurnSounds(world.runTurn(), Sound::getInstance())) {
        return 0;
    }
    const std::int32_t shift = slowDownShift(world.getObjectCount());
    return shift == 0 ? 16 : 16 + (16 >> shift);
}

SteppedMix::SteppedMix(const std::string& file, const std::string& only) : file(file) {
    // The game's own audio, started on the dummy driver, stops; this Sound starts it again on
    // the disk driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    getRc().set("noSound", "0");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", diskDelay, 1);
    playing = std::make_unique<Sound>(std::make_unique<MutingDevice>(only));
    if (playing->isNoSound()) {
        throw std::runtime_error("no sound on the disk driver");
    }
    mixedBuffers.store(0);
    Mix_RegisterEffect(MIX_CHANNEL_POST, countBuffer, nullptr, nullptr);
}

SteppedMix::~SteppedMix() = default;

Sound& SteppedMix::sound() {
    return *playing;
}

std::vector<float> SteppedMix::play(const std::function<int()>& turn, long mostBuffers) {
    SDL_LockAudio();
    const long first = mixedBuffers.load();
    double turnsUntil = 0;  // in samples of the play's time
    bool ended = false;
    long tail = 0;
    long buffers = 0;
    while (tail < tailBuffers) {
        const double bufferEnd = static_cast<double>(buffers + 1) * bufferSamples;
        while (!ended && turnsUntil < bufferEnd) {
            const int milliseconds = turn();
            ended = milliseconds <= 0;
            turnsUntil += milliseconds * samplesPerMillisecond;
        }
        ended = ended || buffers + 1 == mostBuffers;
        tail += ended ? 1 : 0;
        if (!mixOneBuffer()) {
            SDL_UnlockAudio();
            throw std::runtime_error("the mixer ran ahead of the play at buffer " +
                                     toDecimal(static_cast<std::int32_t>(buffers)));
        }
        ++buffers;
    }
    SDL_UnlockAudio();
    // SDL's own close first, which stops the audio thread with the count still registered
    // (SDL_mixer's close takes its effects out before it stops the thread), then the mixer's.
    SDL_CloseAudio();
    playing->close();
    const std::string bytes = trimmed(file, first, buffers);
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() ||
        std::fclose(out) != 0) {
        throw std::runtime_error("cannot write " + file);
    }
    return readRawMix(file);
}
