/*
 * Renders one note to samples in memory. For each sample renderVoice sums the oscillators and
 * noise, then passes the sum through the filter, the tanh drive and the gains. Pitch, cutoff,
 * modulation depth and tremolo are refreshed every controlStep samples and hold in between, while
 * the envelope level moves in a straight line. Oscillators and filter carry state from sample to
 * sample, so samples must be made in order; each call builds its own set, so notes share nothing.
 */
#include "tools/synth/voice.h"

#include <algorithm>
#include <cmath>

#include "tools/synth/pitch.h"

namespace synth {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr int controlStep = 16;  // samples between updates of pitch, filter and envelope

// Smooths the jumps of a naive saw or square (polynomial band-limited step), so that high
// notes do not alias into noise.
double polyBlep(double phase, double dt) {
    // The correction runs from -1 just after the wrap and up to +1 just before it, so a saw's two
    // ends both meet at 0. A dt of 0 enters neither branch, so nothing is divided by it.
    if (phase < dt) {
        const double t = phase / dt;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - dt) {
        const double t = (phase - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

class Oscillator {
  public:
    // Zero is a fixed point of the xor shifts in white(), so the lowest bit is forced on.
    Oscillator(Wave wave, double duty, std::uint32_t seed)
        : wave(wave), duty(duty), noise(seed | 1u) {}

    // One sample at `hz`; `phaseShift` (in cycles) is the frequency modulation.
    double next(double hz, double phaseShift) {
        // The cap at half a cycle keeps the two polyBlep windows from overlapping.
        const double dt = std::min(hz / sampleRate, 0.5);
        // The shift affects only this reading and is not added to phase, so modulation cannot make
        // the pitch drift.
        double p = phase + phaseShift;
        p -= std::floor(p);
        double out = 0;
        switch (wave) {
            case Wave::None:
                break;
            case Wave::Sine:
                out = std::sin(2 * pi * p);
                break;
            case Wave::Triangle:
                out = 4 * std::fabs(p - 0.5) - 1;
                break;
            case Wave::Saw:
                out = 2 * p - 1 - polyBlep(p, dt);
                break;
            case Wave::Square: {
                // Moves the falling edge to phase 0, where polyBlep expects a jump: with duty
                // 0.25, p = 0.25 gives 0.
                double falling = p + 1 - duty;
                falling -= std::floor(falling);
                // Less the mean of a narrow pulse, which would otherwise offset the track.
                out = (p < duty ? 1.0 : -1.0) + polyBlep(p, dt) - polyBlep(falling, dt) -
                      (2 * duty - 1);
                break;
            }
            case Wave::Noise:
                out = white();
                break;
        }
        phase += dt;
        phase -= std::floor(phase);
        return out;
    }

    double white() {
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        return noise / 2147483648.0 - 1.0;
    }

  private:
    Wave wave;
    double duty;
    double phase = 0;
    std::uint32_t noise;
};

// A state-variable filter in its trapezoidal form, which stays stable while its cutoff moves.
class Filter {
  public:
    // k is the damping: 2 at resonance 0, down to 0.1 at resonance 1. It must stay above 0 or the
    // filter rings without end.
    Filter(FilterMode mode, double resonance) : mode(mode), k(2.0 - 1.9 * resonance) {}

    void setCutoff(double hz) {
        // tan grows without bound towards half the sample rate, hence the upper limit. Call this
        // before next(): with the initial zero coefficients the low-pass output is silent.
        const double g = std::tan(pi * std::clamp(hz, 20.0, 0.45 * sampleRate) / sampleRate);
        a1 = 1 / (1 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }

    double next(double in) {
        const double v3 = in - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        switch (mode) {
            case FilterMode::LowPass:
                return v2;
            case FilterMode::BandPass:
                return v1;
            case FilterMode::HighPass:
                return in - k * v1 - v2;
            case FilterMode::None:
                break;
        }
        return in;
    }

  private:
    FilterMode mode;
    double k;
    double a1 = 0, a2 = 0, a3 = 0, ic1 = 0, ic2 = 0;
};

// Attack, decay to the sustain level while held, then a straight fall to silence.
double envelope(const Instrument& in, double t, double held) {
    const auto heldLevel = [&in](double at) {
        if (at < in.attack) {
            return at / in.attack;
        }
        const double fall = in.decay > 0 ? std::exp(-(at - in.attack) / in.decay) : 0.0;
        return in.sustain + (1 - in.sustain) * fall;
    };
    if (t < held) {
        return heldLevel(t);
    }
    // The release starts from the level reached at `held`, even in mid-attack: attack 0.1 and held
    // 0.05 start it at 0.5, and halfway through the release it is 0.25.
    if (in.release <= 0) {
        return 0;
    }
    return heldLevel(held) * std::max(0.0, 1 - (t - held) / in.release);
}

double fallingAway(double t, double time) {
    return time > 0 ? std::exp(-t / time) : 0.0;
}

}  // namespace

std::vector<float> renderVoice(const Instrument& in, double note, double seconds, double velocity,
                               std::uint32_t seed) {
    const double held = in.length > 0 ? in.length : seconds;
    // The extra sample keeps even a zero-length note from being empty; 1.5 s gives 66151 samples.
    const int count = static_cast<int>((held + in.release) * sampleRate) + 1;
    std::vector<float> out(static_cast<std::size_t>(count));
    Oscillator first(in.wave, in.duty, seed);
    Oscillator second(in.wave2, in.duty, seed * 7919u + 1u);
    Oscillator modulator(Wave::Sine, 0.5, 1);
    Oscillator noise(Wave::Noise, 0.5, seed * 104729u + 3u);
    Filter filter(in.filter, in.resonance);
    // Dividing by tanh(drive) maps an input of 1 back to 1 at any drive.
    const double drive = in.drive > 0 ? std::tanh(in.drive) : 1.0;

    double hz = 0;
    double fmIndex = 0;
    double tremolo = 1;
    double level = envelope(in, 0, held);
    double levelStep = 0;
    for (int i = 0; i < count; ++i) {
        if (i % controlStep == 0) {
            const double t = static_cast<double>(i) / sampleRate;
            double pitch = note + in.pitchDrop * fallingAway(t, in.pitchTime) + in.slide * t;
            if (in.vibratoDepth > 0 && t > in.vibratoDelay) {
                pitch +=
                    in.vibratoDepth * std::sin(2 * pi * in.vibratoRate * (t - in.vibratoDelay));
            }
            hz = noteFrequency(pitch);
            // Unlike the other decays, an fmDecay of 0 means a constant index, not none.
            fmIndex = in.fmIndex * (in.fmDecay > 0 ? fallingAway(t, in.fmDecay) : 1.0);
            tremolo = 1 - in.tremoloDepth * (0.5 + 0.5 * std::sin(2 * pi * in.tremoloRate * t));
            if (in.filter != FilterMode::None) {
                // filterEnv counts in octaves: 2 opens the filter at four times the cutoff, if
                // filterDecay is above 0.
                filter.setCutoff(in.cutoff *
                                 std::exp2(in.filterEnv * fallingAway(t, in.filterDecay)));
            }
            const double nextLevel =
                envelope(in, static_cast<double>(i + controlStep) / sampleRate, held);
            // Aims from the running level at the envelope 16 samples ahead, so the gain has no
            // steps and rounding errors do not build up.
            levelStep = (nextLevel - level) / controlStep;
        }
        const double fm = fmIndex > 0 ? fmIndex * modulator.next(hz * in.fmRatio, 0) : 0.0;
        // The index is in radians but next() takes cycles, hence the division.
        double s = first.next(hz, fm / (2 * pi));
        if (in.wave2 != Wave::None) {
            s += in.level2 * second.next(hz * std::exp2(in.detune2 / 12), 0);
        }
        if (in.noise > 0) {
            s += in.noise * noise.white();
        }
        s = filter.next(s);
        if (in.drive > 0) {
            s = std::tanh(in.drive * s) / drive;
        }
        // Rounding in the ramp can leave level just below 0, which would flip the sign of the
        // tail.
        out[static_cast<std::size_t>(i)] =
            static_cast<float>(s * std::max(level, 0.0) * tremolo * in.volume * velocity);
        level += levelStep;
    }
    return out;
}

}  // namespace synth
