/*
 * Synthesises the game's sound clips from waves and noise and hands them out by name. A table
 * pairs a name and a loop flag with a function that makes the clip; lookups scan that table, and
 * sound() runs the function through one shared cache, so the work waits for the first request. The
 * makers share small helpers: sources are generated, filtered, given an envelope, mixed through
 * pointers to local clips and finally normalised to a common peak. Music entries go to renderMusic
 * instead. The motor and siren must end at the phase where they begin, which their numbers are
 * chosen to achieve.
 */
#include "game/content/art/Sounds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "engine/content/Synth.h"
#include "game/content/art/ArtCache.h"
#include "game/content/art/Music.h"

namespace bendway::art {

using engine::Adsr;
using engine::ClipData;
using engine::ClipPart;
using engine::FilterType;
using engine::Synth;
using engine::Wave;

namespace {

constexpr double TAU = 6.283185307179586;
constexpr int RATE = engine::AUDIO_SAMPLE_RATE;

ClipData shaped(ClipData c, float attack, float decay, float sustain, float release) {
    return Synth::envelope(std::move(c), Adsr{attack, decay, sustain, release});
}

// A plucked note: quick attack, decays away over its length.
ClipData pluck(Wave wave, float hz, float seconds, float cutoff = 6000) {
    // Decay and release split the length 70/30 after a 3 ms attack: a 0.28 s note decays for 0.196
    // s and releases for 0.084 s.
    ClipData c = Synth::lowPass(Synth::tone(wave, hz, seconds), cutoff);
    return shaped(std::move(c), 0.003f, seconds * 0.7f, 0.15f, seconds * 0.3f);
}

// Soft bell: a sine with a quieter fifth and octave, long decay.
ClipData bell(float hz, float seconds) {
    ClipData a = Synth::tone(Wave::Sine, hz, seconds);
    ClipData b = Synth::tone(Wave::Sine, hz * 2.0f, seconds, 0.35f);
    ClipData c = Synth::tone(Wave::Sine, hz * 3.0f, seconds, 0.12f);
    return shaped(Synth::mix({{&a}, {&b}, {&c}}), 0.004f, seconds, 0, 0);
}

// Equal temperament around MIDI 69 at 440 Hz. Twelve steps double the pitch, so 81 gives 880 Hz
// and 57 gives 220 Hz.
float note(int midi) {
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

// Notes one after another at `step` seconds apart, each `length` long.
ClipData arpeggio(const std::vector<int>& midis, float step, float length, Wave wave,
                  bool bells = false) {
    std::vector<ClipData> notes;
    // The clips are finished before a part points at one, since a later push_back could move them
    // and leave the pointers dangling. With `bells` set, `wave` is ignored.
    for (int m : midis)
        notes.push_back(bells ? bell(note(m), length) : pluck(wave, note(m), length, 5000));
    std::vector<ClipPart> parts;
    // Notes may overlap: with step 0.07 and length 0.28, the second starts while the first still
    // sounds. A step of 0 gives a chord.
    for (size_t i = 0; i < notes.size(); ++i) parts.push_back({&notes[i], float(i) * step, 1});
    return Synth::mix(parts);
}

// Belongs at the end of a maker, because mixing and filtering change the level and the peak is
// only known afterwards.
ClipData finish(ClipData c) {
    return Synth::normalize(std::move(c), SOUND_PEAK);
}

// Filters a periodic clip without a start-up transient: the filter runs
// over two copies and the second, settled copy is kept.
ClipData periodic(const ClipData& c, const std::function<ClipData(ClipData)>& filter) {
    // With N samples in, the filter sees 2N and the last N are kept, so it must return as many
    // samples as it was given.
    ClipData twice = Synth::concat({&c, &c});
    twice = filter(std::move(twice));
    ClipData out;
    out.sampleRate = c.sampleRate;
    out.samples.assign(twice.samples.begin() + c.samples.size(), twice.samples.end());
    return out;
}

ClipData motor() {
    // One second; every partial completes whole cycles, so it loops cleanly.
    const float len = 1.0f;
    float f = Synth::loopFrequency(62, len);
    ClipData saw = Synth::tone(Wave::Saw, f, len, 0.5f);
    // Half of 62 Hz is 31 whole cycles in the second. An odd pitch such as 63 would leave this
    // partial at 31.5 cycles and break the loop.
    ClipData sub = Synth::tone(Wave::Sine, f * 0.5f, len, 0.6f);
    ClipData sq = Synth::tone(Wave::Square, f * 2, len, 0.12f);
    // The loop below scales this sum by a gain swinging between 0.5 and 1.0, at the sub's own 31
    // Hz.
    ClipData hum = Synth::mix({{&saw}, {&sub}, {&sq}});
    // Firing pulses: a whole number per second.
    for (size_t i = 0; i < hum.samples.size(); ++i)
        hum.samples[i] *= float(0.75 + 0.25 * std::sin(TAU * 31.0 * double(i) / RATE));
    hum = periodic(
        hum, [](ClipData c) { return Synth::biquad(std::move(c), FilterType::LowPass, 700); });
    // Noise has no period, so makeLoop has to join its ends. It is made 0.1 s longer than the hum
    // and makeLoop gets the same 0.1; change the two together.
    ClipData rumble =
        Synth::makeLoop(Synth::lowPass(Synth::noise(len + 0.1f, 5, 0.35f), 300), 0.1f);
    return finish(Synth::mix({{&hum}, {&rumble}}));
}

ClipData siren() {
    // Wail up and down over two seconds; the mean pitch times the length is
    // a whole number of cycles, so the phase meets itself at the loop.
    const double len = 2.0, lo = 650, hi = 1300;
    size_t n = size_t(len * RATE);
    ClipData c = Synth::silence(float(len));
    // The pitch curve is laid out over exactly n samples, so the count is set here rather than
    // left to how silence() rounds a length.
    c.samples.resize(n);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / n;
        // Rises from 0 to 1 and falls back, so the mean pitch is (650 + 1300) / 2 = 975 Hz, or
        // 1950 cycles in 2 s. Keep that product whole when changing lo, hi or len.
        double tri = t < 0.5 ? t * 2 : 2 - t * 2;
        double hz = lo + (hi - lo) * tri;
        c.samples[i] = float(std::sin(TAU * phase) + 0.25 * std::sin(3 * TAU * phase));
        // Phase counts cycles and is summed step by step, so the wave stays continuous while the
        // pitch changes.
        phase += hz / RATE;
        // Dropping whole cycles keeps the value small and precise. It is inaudible because both
        // sines, at one and three times the phase, repeat on whole cycles.
        phase -= std::floor(phase);
    }
    return finish(c);
}

// An impact made of two layers: filtered noise, and a sine thump that falls to 35% of its starting
// pitch in 60% of the time. For 130 Hz and 0.7 s, that is 45.5 Hz after 0.42 s.
ClipData crash(uint32_t seed, float seconds, float cutoff, float thumpHz) {
    ClipData n = Synth::lowPass(Synth::noise(seconds, seed), cutoff);
    n = shaped(std::move(n), 0.002f, seconds * 0.8f, 0.0f, 0.0f);
    ClipData thump = Synth::sweep(Wave::Sine, thumpHz, thumpHz * 0.35f, seconds * 0.6f);
    thump = shaped(std::move(thump), 0.002f, seconds * 0.55f, 0, 0);
    return finish(Synth::mix({{&n, 0, 0.8f}, {&thump, 0, 1.0f}}));
}

// One row of the sound bank. `make` is a plain function pointer, so a lambda used here can't
// capture anything.
struct Entry {
    const char* name;
    bool loop;
    ClipData (*make)();
};

// Row order is the order soundNames() reports. Names must be unique, as a lookup stops at the
// first match and a second row would never be reached.
const Entry ENTRIES[] = {
    {"click", false,
     [] {
         ClipData c = Synth::sweep(Wave::Sine, 1900, 900, 0.03f);
         return finish(shaped(std::move(c), 0.001f, 0.028f, 0, 0));
     }},
    {"tickSound", false,
     [] {
         ClipData t = Synth::tone(Wave::Triangle, 1250, 0.04f);
         ClipData n = Synth::biquad(Synth::noise(0.04f, 3, 0.4f), FilterType::BandPass, 2500, 2);
         return finish(shaped(Synth::mix({{&t}, {&n}}), 0.001f, 0.035f, 0, 0));
     }},
    {"countdown", false,
     [] {
         ClipData a = Synth::lowPass(Synth::tone(Wave::Square, 880, 0.28f, 0.5f), 3000);
         ClipData b = Synth::tone(Wave::Sine, 880, 0.28f);
         return finish(shaped(Synth::mix({{&a}, {&b}}), 0.005f, 0.05f, 0.7f, 0.1f));
     }},
    {"goNow", false,
     [] {
         // One octave above the countdown's 880 Hz and about twice as long, with a quiet fifth on
         // top at 2637 Hz.
         ClipData a = Synth::lowPass(Synth::tone(Wave::Square, 1760, 0.6f, 0.4f), 4000);
         ClipData b = Synth::tone(Wave::Sine, 1760, 0.6f);
         ClipData c = Synth::tone(Wave::Sine, 2637, 0.6f, 0.3f);
         return finish(shaped(Synth::mix({{&a}, {&b}, {&c}}), 0.005f, 0.1f, 0.7f, 0.3f));
     }},
    {"horn", false,
     [] {
         ClipData a = Synth::tone(Wave::Saw, 392, 0.55f, 0.5f);
         ClipData b = Synth::tone(Wave::Saw, 494, 0.55f, 0.5f);
         ClipData m = Synth::biquad(Synth::mix({{&a}, {&b}}), FilterType::LowPass, 1800);
         return finish(shaped(std::move(m), 0.02f, 0.05f, 0.85f, 0.08f));
     }},
    {"whooshSound", false,
     [] {
         ClipData lo = Synth::biquad(Synth::noise(0.6f, 21), FilterType::BandPass, 700, 0.8f);
         ClipData hi = Synth::biquad(Synth::noise(0.45f, 22), FilterType::BandPass, 1800, 0.8f);
         lo = shaped(std::move(lo), 0.25f, 0.1f, 0.8f, 0.25f);
         hi = shaped(std::move(hi), 0.15f, 0.1f, 0.6f, 0.2f);
         // The higher band enters at 0.1 s and lasts 0.45 s, so it ends at 0.55 s, inside the 0.6
         // s low band.
         return finish(Synth::mix({{&lo}, {&hi, 0.1f, 0.7f}}));
     }},
    {"coinCollected", false,
     [] {
         return finish(arpeggio({83, 88}, 0.07f, 0.28f, Wave::Square));
     }},
    {"fuelNitroCollected", false,
     [] {
         return finish(arpeggio({72, 76, 79, 84}, 0.06f, 0.26f, Wave::Triangle));
     }},
    {"fuelLow", false,
     [] {
         std::vector<ClipData> beeps;
         // Alternates 660 and 440 Hz, starting high. Beeps of 0.22 s placed every 0.25 s leave
         // gaps of 0.03 s.
         for (int i = 0; i < 4; ++i)
             beeps.push_back(shaped(
                 Synth::lowPass(Synth::tone(Wave::Square, i % 2 ? 440 : 660, 0.22f, 0.6f), 2500),
                 0.005f, 0.05f, 0.8f, 0.05f));
         std::vector<ClipPart> parts;
         for (int i = 0; i < 4; ++i) parts.push_back({&beeps[i], i * 0.25f, 1});
         return finish(Synth::mix(parts));
     }},
    {"nitroLaunch", false,
     [] {
         ClipData roar = Synth::lowPass(Synth::noise(1.0f, 31), 900);
         roar = shaped(std::move(roar), 0.05f, 0.3f, 0.6f, 0.5f);
         ClipData rise =
             Synth::biquad(Synth::sweep(Wave::Saw, 90, 420, 1.0f, 0.5f), FilterType::LowPass, 1500);
         rise = shaped(std::move(rise), 0.08f, 0.4f, 0.5f, 0.4f);
         return finish(Synth::mix({{&roar}, {&rise}}));
     }},
    {"checkpoint", false,
     [] {
         ClipData a = bell(note(84), 0.7f), b = bell(note(91), 0.6f);
         return finish(Synth::mix({{&a}, {&b, 0.12f, 0.8f}}));
     }},
    {"playerHitsObtacles", false, [] { return crash(41, 0.7f, 1100, 130); }},
    // A wreck landing hard: long and low.
    {"blast", false, [] { return crash(44, 1.1f, 700, 70); }},
    {"playerHitsOpponent", false,
     [] {
         // crash() returns a clip already at the common peak, so the clang's 0.8 is relative to
         // that; the sum is normalised again below.
         ClipData bang = crash(42, 0.45f, 2200, 180);
         ClipData clang = Synth::biquad(Synth::noise(0.3f, 43), FilterType::BandPass, 900, 4);
         clang = shaped(std::move(clang), 0.001f, 0.28f, 0, 0);
         return finish(Synth::mix({{&bang}, {&clang, 0, 0.8f}}));
     }},
    {"levelComplete", false,
     [] {
         ClipData lead = arpeggio({72, 76, 79, 84, 79, 84}, 0.14f, 0.3f, Wave::Square);
         // Starts at 0.84 s, which is six lead notes times 0.14 s, so it lands as the seventh
         // beat. The second bass note likewise starts at 0.56 s, where the first one ends.
         ClipData last = pluck(Wave::Square, note(88), 0.9f, 4000);
         ClipData bass1 = pluck(Wave::Triangle, note(48), 0.56f),
                  bass2 = pluck(Wave::Triangle, note(55), 0.9f);
         return finish(Synth::mix(
             {{&lead, 0, 0.7f}, {&last, 0.84f, 0.7f}, {&bass1, 0, 0.8f}, {&bass2, 0.56f, 0.8f}}));
     }},
    {"animateBadge", false,
     [] {
         ClipData s = Synth::sweep(Wave::Triangle, 400, 1600, 0.45f);
         return finish(shaped(std::move(s), 0.02f, 0.2f, 0.6f, 0.2f));
     }},
    {"badgeHit", false,
     [] {
         ClipData thump = shaped(Synth::sweep(Wave::Sine, 180, 60, 0.25f), 0.002f, 0.22f, 0, 0);
         // A step of 0 sounds the three notes together.
         ClipData chord = arpeggio({76, 79, 84}, 0.0f, 0.5f, Wave::Triangle, true);
         return finish(Synth::mix({{&thump}, {&chord, 0.02f, 0.6f}}));
     }},
    {"bestStar", false,
     [] {
         return finish(arpeggio({88, 92, 95, 100}, 0.07f, 0.35f, Wave::Sine, true));
     }},
    {"unlockLevel", false,
     [] {
         ClipData clack =
             shaped(Synth::biquad(Synth::noise(0.06f, 51), FilterType::BandPass, 1800, 3), 0.001f,
                    0.05f, 0, 0);
         ClipData chime = arpeggio({79, 86}, 0.12f, 0.55f, Wave::Sine, true);
         return finish(Synth::mix({{&clack}, {&chime, 0.08f, 0.8f}}));
     }},
    {"menuMusic", true, [] { return renderMusic(MusicTrack::Menu); }},
    {"gameplayMusic1", true, [] { return renderMusic(MusicTrack::Gameplay1); }},
    {"gameplayMusic2", true, [] { return renderMusic(MusicTrack::Gameplay2); }},
    {"gameplayMusic3", true, [] { return renderMusic(MusicTrack::Gameplay3); }},
    {"motor", true, motor},
    {"siren", true, siren},
};

const Entry* find(std::string_view name) {
    for (const Entry& e : ENTRIES)
        if (name == e.name) return &e;
    return nullptr;
}

// Callers hold references and pointers to the clips in here, so a clip must stay in place once
// made.
ArtCache<std::string, ClipData> cache;

}  // namespace

const std::vector<std::string>& soundNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Entry& e : ENTRIES) n.push_back(e.name);
        return n;
    }();
    return names;
}

bool hasSound(std::string_view name) {
    return find(name) != nullptr;
}

bool isLoopSound(std::string_view name) {
    const Entry* e = find(name);
    // False means either a one-shot or an unknown name; hasSound() tells them apart.
    return e && e->loop;
}

const ClipData& sound(std::string_view name) {
    // Looked up before the cache is touched, so an unknown name throws without leaving an entry
    // behind.
    const Entry* e = find(name);
    if (!e) throw std::out_of_range("no sound named \"" + std::string(name) + "\"");
    return cache.get(e->name, [&] { return e->make(); });
}

std::vector<const ClipData*> gameplayMusics() {
    // The first call may be slow, as it renders whichever of the three tracks isn't cached yet.
    // The pointers don't own the clips.
    return {&sound("gameplayMusic1"), &sound("gameplayMusic2"), &sound("gameplayMusic3")};
}

}  // namespace bendway::art
