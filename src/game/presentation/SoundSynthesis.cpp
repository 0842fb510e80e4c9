/*
 * Synthesises a clip for a cue from its parameters and a seed. Render makes a zeroed buffer, Draw
 * passes it to the cue's recipe, and Finish fades the edges and scales the peak, so recipes can
 * mix layers at free levels. Strike and Note add to what the buffer holds, while most other
 * recipes assign their samples, so added layers must come after the assigning loop. One Noise
 * object serves a whole render: an extra draw changes everything drawn after it.
 */
#include "game/presentation/SoundSynthesis.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace game {
namespace {

constexpr float kRate = static_cast<float>(engine::kAudioSampleRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

using Samples = std::vector<float>;

// A small generator of our own: synthesis must not draw from the game's random source.
class Noise {
public:
    // The offset keeps seed 0 from starting the state at zero, where a xorshift generator would
    // stay.
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
    float Unit() {  // [0, 1)
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The top 24 bits fit a float exactly, so the result cannot round up to 1.
        return static_cast<float>(state_ >> 8) / 16777216.0f;
    }
    float White() { return Unit() * 2.0f - 1.0f; }

private:
    std::uint32_t state_;
};

int SampleCount(float seconds) {
    // At least one sample, so no clip is empty and recipes can divide by the length.
    return std::max(1, static_cast<int>(seconds * kRate));
}

float Time(int sample) {
    return static_cast<float>(sample) / kRate;
}

// exp(-6.9 t / decay): about -60 dB after `decay` seconds.
float Fall(float t, float decay) {
    // The decay must be above zero. With a decay of 0.2, t = 0.1 gives exp(-3.45), about 0.032 or
    // -30 dB.
    return std::exp(-6.9f * t / decay);
}

float Attack(float t, float seconds) {
    // A straight ramp from 0 at t = 0, which hides the step of a wave that starts away from zero.
    return t >= seconds ? 1.0f : t / seconds;
}

class OnePoleLowPass {
public:
    void SetCutoff(float hertz) {
        // The clamp keeps the cutoff below half the sample rate. The coefficient then stays
        // between 0 and about 0.94, so the filter moves towards its input without overshooting.
        coefficient_ = 1.0f - std::exp(-kTwoPi * std::clamp(hertz, 10.0f, kRate * 0.45f) / kRate);
    }
    float Process(float x) {
        // With a coefficient of 0.25, a jump of the input from 0 to 1 gives 0.25, then 0.4375, and
        // so on towards 1.
        state_ += (x - state_) * coefficient_;
        return state_;
    }

private:
    float coefficient_ = 1.0f;
    float state_ = 0.0f;
};

// The band-pass of the audio cookbook, constant peak gain.
class BandPass {
public:
    // Replaces the coefficients but leaves the history alone, so the centre can be moved on every
    // sample while the filter runs. A higher q, which must be above zero, narrows the band.
    void Set(float centre, float q) {
        const float w = kTwoPi * std::clamp(centre, 20.0f, kRate * 0.45f) / kRate;
        const float alpha = std::sin(w) / (2.0f * q);
        const float a0 = 1.0f + alpha;
        b0_ = alpha / a0;
        a1_ = -2.0f * std::cos(w) / a0;
        a2_ = (1.0f - alpha) / a0;
    }
    float Process(float x) {
        // This band-pass has no term for x1_, and the factor of x2_ is the negative of b0_, so
        // three stored coefficients are enough.
        const float y = b0_ * x - b0_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    float b0_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
    float x1_ = 0.0f, x2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;
};

// A struck body: decaying sine modes at `ratios` of the lowest, the higher ones shorter,
// over a short noise tick whose filter opens with the brightness.
void Strike(Samples& out, const SoundParameters& p, Noise& noise,
            std::initializer_list<float> ratios, int start = 0) {
    OnePoleLowPass tick;
    tick.SetCutoff(500.0f + 8000.0f * p.brightness);
    const int end = static_cast<int>(out.size());
    int index = 0;
    for (const float ratio : ratios) {
        const float frequency = p.frequency * ratio;
        // The third mode, index 2, gets the decay divided by 2.4 and a level of 1/3.
        const float decay = p.decay / (1.0f + 0.7f * static_cast<float>(index));
        const float level = 1.0f / (1.0f + static_cast<float>(index));
        // A random phase per mode makes strikes with other seeds begin differently; the 1 ms
        // attack hides the jump it would cause at the start.
        const float phase = noise.Unit() * kTwoPi;
        for (int i = start; i < end; ++i) {
            const float t = Time(i - start);
            out[static_cast<std::size_t>(i)] += level * std::sin(kTwoPi * frequency * t + phase) *
                                                Fall(t, decay) * Attack(t, 0.001f);
        }
        ++index;
    }
    // A start at or past the end makes this zero or negative, so neither loop writes anything.
    // Callers can place late strikes without checking the clip's length.
    const int tickLength = std::min(end - start, SampleCount(0.012f));
    for (int i = 0; i < tickLength; ++i) {
        out[static_cast<std::size_t>(start + i)] +=
            0.8f * tick.Process(noise.White()) * Fall(Time(i), 0.012f);
    }
}

// A tone whose pitch glides from `from` to `to` over the note, shaped towards a saw by the
// brightness (a few harmonics), with a soft attack and an exponential fall.
void Note(Samples& out, int start, int length, float from, float to, float brightness, float decay,
          float level) {
    // Brightness 0 gives a pure sine, 0.5 gives 3 harmonics and 1 gives 6.
    const int harmonics = 1 + static_cast<int>(brightness * 5.0f);
    float phase = 0.0f;
    const int end = std::min(static_cast<int>(out.size()), start + length);
    for (int i = start; i < end; ++i) {
        // Measured against the full length, so a note cut short by the buffer keeps its glide
        // speed and stops before reaching `to`.
        const float share = static_cast<float>(i - start) / static_cast<float>(length);
        const float frequency = from + (to - from) * share;
        // The phase is summed sample by sample because the frequency moves; multiplying the
        // current frequency by the time would bend the glide.
        phase += kTwoPi * frequency / kRate;
        float value = 0.0f;
        for (int h = 1; h <= harmonics; ++h) {
            value += std::sin(phase * static_cast<float>(h)) / static_cast<float>(h);
        }
        const float t = Time(i - start);
        // The last few milliseconds fade to nothing, so no note ends on a step.
        const float tail = std::min(1.0f, static_cast<float>(end - i) / (0.005f * kRate));
        out[static_cast<std::size_t>(i)] +=
            level * value * Attack(t, 0.006f) * Fall(t, decay) * tail;
    }
}

void Pluck(Samples& out, const SoundParameters& p, Noise& noise) {
    // The string: a delay line one period long, averaged as it goes round.
    const int period = std::max(2, static_cast<int>(kRate / p.frequency));
    Samples line(static_cast<std::size_t>(period));
    OnePoleLowPass shape;
    shape.SetCutoff(1000.0f + 10000.0f * p.brightness);
    for (float& value : line) {
        value = shape.Process(noise.White());
    }
    // The line goes round decay * frequency times in `decay` seconds, and the loss is chosen to
    // reach about -60 dB by then. At 0.2 s and 440 Hz that is 88 rounds at about 0.925 each; the
    // averaging below takes away more, mostly from the high partials.
    const float loss = std::exp(-6.9f / (p.decay * p.frequency));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t at = i % line.size();
        const std::size_t next = (i + 1) % line.size();
        out[i] = line[at];
        // Written only after the old value has gone to the output. The last entry is averaged with
        // the first, which already holds its value for the next round.
        line[at] = loss * 0.5f * (line[at] + line[next]);
    }
    // The string's slap against the bow's arm.
    Strike(out, {.frequency = p.frequency * 0.5f, .decay = 0.04f, .brightness = p.brightness},
           noise, {1.0f});
}

void Whoosh(Samples& out, const SoundParameters& p, Noise& noise) {
    BandPass band;
    const int length = static_cast<int>(out.size());
    for (int i = 0; i < length; ++i) {
        const float share = static_cast<float>(i) / static_cast<float>(length);
        const float swell = std::sin(std::numbers::pi_v<float> * share);
        // The centre rises from 0.6 to 1.4 times the frequency and back: 1000 Hz sweeps from 600
        // to 1400 and returns to 600.
        band.Set(p.frequency * (0.6f + 0.8f * swell), 1.0f + 3.0f * p.brightness);
        out[static_cast<std::size_t>(i)] = band.Process(noise.White()) * swell * swell;
    }
}

// A low thump with a falling pitch over rumbling noise: the ground, and the bombs' boom.
void Boom(Samples& out, const SoundParameters& p, Noise& noise, float rumble) {
    OnePoleLowPass low;
    OnePoleLowPass lower;
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Time(static_cast<int>(i));
        const float body = Fall(t, p.decay);
        // The rumble darkens as it dies away, as a far blast does.
        const float cutoff = (200.0f + 3000.0f * p.brightness) * Fall(t, p.decay * 0.5f) + 80.0f;
        // Two equal one-pole filters in a row fall off twice as steeply as one. The 80 Hz added
        // above keeps the cutoff from sinking to nothing.
        low.SetCutoff(cutoff);
        lower.SetCutoff(cutoff);
        // The pitch falls from the full frequency towards half of it, from 70 Hz to 35 for
        // example, and does so much faster than the loudness fades.
        phase += kTwoPi * p.frequency * (0.5f + 0.5f * Fall(t, p.decay * 0.3f)) / kRate;
        out[i] = std::sin(phase) * body * Attack(t, 0.002f) +
                 rumble * lower.Process(low.Process(noise.White())) * body * Attack(t, 0.004f);
    }
}

// The skin's snap: a burst of noise in a band around the frequency, and the air's low puff.
void Pop(Samples& out, const SoundParameters& p, Noise& noise) {
    BandPass snap;
    // A brighter pop has a wider band: q goes from 3 at brightness 0 down to 1 at brightness 1.
    snap.Set(p.frequency, 1.0f + 2.0f * (1.0f - p.brightness));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Time(static_cast<int>(i));
        out[i] = (snap.Process(noise.White()) * Fall(t, p.decay) +
                  0.3f * std::sin(kTwoPi * 160.0f * t) * Fall(t, p.decay * 1.5f)) *
                 Attack(t, 0.0005f);
    }
}

void Hurt(Samples& out, const SoundParameters& p) {
    // The raw voice needs its own buffer, since both filters read it for each output sample. It is
    // made at full brightness to give them harmonics to shape; the cue's brightness moves the
    // bands instead. No noise is drawn, so the seed does not affect this sound.
    Samples voice(out.size());
    Note(voice, 0, static_cast<int>(out.size()), p.frequency, p.frequency * 0.7f, 1.0f, p.decay,
         1.0f);
    BandPass formant;
    formant.Set(600.0f + 900.0f * p.brightness, 2.0f);
    BandPass second;
    second.Set(1800.0f + 1200.0f * p.brightness, 3.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = formant.Process(voice[i]) + 0.5f * second.Process(voice[i]);
    }
}

void Tumble(Samples& out, const SoundParameters& p, Noise& noise) {
    const int length = static_cast<int>(out.size());
    Note(out, 0, length * 2 / 3, p.frequency, p.frequency * 0.55f, p.brightness, p.decay, 0.5f);
    // The landing starts before the cry ends: in 900 samples the note runs to 600 and the thud
    // begins at 540.
    const int landing = length * 3 / 5;
    // Boom assigns its samples, so it draws into a buffer of its own that is then added over the
    // cry.
    Samples thud(static_cast<std::size_t>(length - landing));
    Boom(thud, {.frequency = 70.0f, .decay = 0.15f, .brightness = 0.2f}, noise, 0.6f);
    for (std::size_t i = 0; i < thud.size(); ++i) {
        out[static_cast<std::size_t>(landing) + i] += thud[i];
    }
}

void Chest(Samples& out, const SoundParameters& p, Noise& noise) {
    // The lid's creak: an uneven pulse train through a narrow band, then the treasure's chime.
    const int creak = SampleCount(std::min(0.3f, 0.5f * p.duration));
    BandPass band;
    band.Set(700.0f + 800.0f * p.brightness, 6.0f);
    float next = 0.0f;
    for (int i = 0; i < creak; ++i) {
        float pulse = 0.0f;
        if (static_cast<float>(i) >= next) {
            pulse = 1.0f;
            // Draws a new gap after each pulse, for a rate between 35 and 60 pulses a second.
            next += kRate / (35.0f + 25.0f * noise.Unit());
        }
        const float share = static_cast<float>(i) / static_cast<float>(creak);
        out[static_cast<std::size_t>(i)] =
            40.0f * band.Process(pulse) * std::sin(std::numbers::pi_v<float> * share);
    }
    Strike(out, {.frequency = p.frequency, .decay = p.decay, .brightness = p.brightness}, noise,
           {1.0f, 2.76f}, creak);
    // A second chime, a fifth higher, enters 90 ms after the first.
    Strike(out, {.frequency = p.frequency * 1.5f, .decay = p.decay, .brightness = p.brightness},
           noise, {1.0f, 2.76f}, creak + SampleCount(0.09f));
}

void Coins(Samples& out, const SoundParameters& p, Noise& noise) {
    const int length = static_cast<int>(out.size());
    for (int clink = 0; clink < 3; ++clink) {
        // The first at once, the others falling after it.
        const int start =
            clink == 0 ? 0 : static_cast<int>(noise.Unit() * 0.5f * static_cast<float>(length));
        // Each clink strays by up to 15 percent: 2000 Hz lands between 1700 and 2300.
        const float pitch = p.frequency * (1.0f + 0.15f * noise.White());
        Strike(out, {.frequency = pitch, .decay = p.decay, .brightness = p.brightness}, noise,
               {1.0f, 1.34f, 2.11f}, start);
    }
}

// Notes at the given ratios of the base, one after another over the clip; the last rings.
void Arpeggio(Samples& out, const SoundParameters& p, std::initializer_list<float> ratios) {
    const int count = static_cast<int>(ratios.size());
    const int length = static_cast<int>(out.size());
    // One step more than there are notes, so the last has room to ring. Four notes in 1000 samples
    // start at 0, 200, 400 and 600; each lasts 400, so neighbours overlap. The last note also
    // takes any samples left over by the division.
    const int step = length / (count + 1);
    int index = 0;
    for (const float ratio : ratios) {
        const bool last = index == count - 1;
        const int noteLength = last ? length - index * step : step * 2;
        const float pitch = p.frequency * ratio;
        Note(out, index * step, noteLength, pitch, pitch, p.brightness,
             last ? p.decay * 2.0f : p.decay, 0.5f);
        ++index;
    }
}

void Click(Samples& out, const SoundParameters& p) {
    Note(out, 0, static_cast<int>(out.size()), p.frequency, p.frequency * 0.8f, p.brightness,
         p.decay, 1.0f);
}

// Wind: noise through a low-pass that breathes with two slow swells; birds: short rising
// chirps now and then. The end is faded over the start so the loop has no seam.
void Ambience(Samples& out, const SoundParameters& p, Noise& noise) {
    const int length = static_cast<int>(out.size());
    const int seam = std::min(length / 4, SampleCount(1.0f));
    // The wind is rendered one seam longer than the loop, to have something to blend over the
    // start.
    Samples take(static_cast<std::size_t>(length + seam));
    OnePoleLowPass gust;
    OnePoleLowPass body;
    const float slow = 1.0f / p.duration;  // whole cycles over the loop
    for (std::size_t i = 0; i < take.size(); ++i) {
        const float t = Time(static_cast<int>(i));
        // Two and five whole cycles fit the loop, so the swell at its end meets the swell at its
        // start. It stays between 0.2 and 1, which keeps the cutoff positive.
        const float swell = 0.6f + 0.25f * std::sin(kTwoPi * 2.0f * slow * t) +
                            0.15f * std::sin(kTwoPi * 5.0f * slow * t + 1.3f);
        const float cutoff = (100.0f + 600.0f * p.brightness) * swell;
        gust.SetCutoff(cutoff);
        body.SetCutoff(cutoff);
        take[i] = swell * body.Process(gust.Process(noise.White()));
    }
    const int chirps = std::max(1, static_cast<int>(p.duration / 2.5f));
    for (int chirp = 0; chirp < chirps; ++chirp) {
        const int start =
            static_cast<int>(noise.Unit() * static_cast<float>(length - SampleCount(0.5f)));
        const float pitch = p.frequency * (0.8f + 0.4f * noise.Unit());
        // Two to four syllables. The fourth ends 0.33 s after the chirp's start, within the half
        // second kept free before the loop's end.
        const int syllables = 2 + static_cast<int>(noise.Unit() * 3.0f);
        for (int s = 0; s < syllables; ++s) {
            Note(take, start + s * SampleCount(0.09f), SampleCount(0.06f), pitch, pitch * 1.4f,
                 0.0f, 0.08f, 0.02f);
        }
    }
    for (int i = 0; i < length; ++i) {
        const float into = i < seam ? static_cast<float>(i) / static_cast<float>(seam) : 1.0f;
        // The first output sample is take[length], which directly follows the loop's last sample,
        // so the repeat continues smoothly. A quarter into the seam the mix is 0.25 of the start
        // and 0.75 of the tail.
        const float tail = i < seam ? take[static_cast<std::size_t>(length + i)] : 0.0f;
        out[static_cast<std::size_t>(i)] =
            take[static_cast<std::size_t>(i)] * into + tail * (1.0f - into);
    }
}

void Draw(SoundCue cue, Samples& out, const SoundParameters& p, Noise& noise) {
    switch (cue) {
        case SoundCue::BowRelease:
            return Pluck(out, p, noise);
        case SoundCue::ArrowFlight:
            return Whoosh(out, p, noise);
        case SoundCue::HitWood:
            return Strike(out, p, noise, {1.0f, 2.32f, 4.25f});
        case SoundCue::HitStone:
            return Strike(out, p, noise, {1.0f, 1.59f, 2.94f, 4.41f});
        case SoundCue::HitGround:
            return Boom(out, p, noise, 1.5f);
        case SoundCue::ArcherHurt:
            return Hurt(out, p);
        case SoundCue::ArcherFall:
            return Tumble(out, p, noise);
        case SoundCue::Explosion:
            return Boom(out, p, noise, 2.5f);
        case SoundCue::BalloonPop:
            return Pop(out, p, noise);
        case SoundCue::ChestOpen:
            return Chest(out, p, noise);
        case SoundCue::Coins:
            return Coins(out, p, noise);
        case SoundCue::Upgrade:
            return Arpeggio(out, p, {1.0f, 1.25f, 1.5f, 2.0f});
        case SoundCue::UiClick:
            return Click(out, p);
        case SoundCue::TurnChange:
            return Arpeggio(out, p, {1.0f, 1.5f});
        case SoundCue::Victory:
            return Arpeggio(out, p, {1.0f, 1.25f, 1.5f, 2.0f, 2.5f});
        case SoundCue::Defeat:
            return Arpeggio(out, p, {1.5f, 1.2f, 1.0f, 0.75f});
        case SoundCue::Ambience:
            return Ambience(out, p, noise);
    }
}

// To the parameters' peak. A one-shot starts and ends with a short fade, so it never starts
// or stops on a step (a click); the ambience's loop is seamless already.
void Finish(SoundCue cue, Samples& out, float gain) {
    if (cue != SoundCue::Ambience) {
        // No more than half the clip, so the two fades do not overlap.
        const int fade = std::min(static_cast<int>(out.size()) / 2, SampleCount(0.002f));
        for (int i = 0; i < fade; ++i) {
            const float share = static_cast<float>(i) / static_cast<float>(fade);
            out[static_cast<std::size_t>(i)] *= share;
            out[out.size() - 1 - static_cast<std::size_t>(i)] *= share;
        }
    }
    // Measured after the fades, so that the peak is that of the finished clip.
    float peak = 0.0f;
    for (const float value : out) {
        peak = std::max(peak, std::fabs(value));
    }
    // A silent clip gets scale 0 instead of a division by zero. With a gain of 0.5 and a peak of 2
    // the scale is 0.25.
    const float scale = peak > 0.0f && std::isfinite(peak) ? gain / peak : 0.0f;
    for (float& value : out) {
        value *= scale;
    }
}

}  // namespace

engine::AudioClip SoundSynthesis::Render(SoundCue cue, const SoundParameters& parameters,
                                         std::uint32_t seed) {
    engine::AudioClip clip;
    // Recipes built only from Strike or Note rely on these zeros, as they add to the buffer
    // without clearing it.
    clip.samples.assign(static_cast<std::size_t>(SampleCount(parameters.duration)), 0.0f);
    Noise noise(seed);
    Draw(cue, clip.samples, parameters, noise);
    Finish(cue, clip.samples, parameters.gain);
    return clip;
}

}  // namespace game
