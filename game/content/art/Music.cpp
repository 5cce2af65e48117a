/*
 * Renders a looping eight-bar tune from a table of chords, rhythm strings and melody indices.
 * renderMusic steps through a sixteenth-note grid and adds lead, bass and drum clips into one
 * buffer that is a second longer than the loop. Pitched notes come from a NoteBank kept for that
 * call, while the drum hits are synthesised once up front. After the last step the extra second is
 * folded onto the start, and the level is normalised after that, because folding can raise the
 * peak.
 */
#include "game/content/art/Music.h"

#include <array>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/content/Synth.h"
#include "game/content/art/Sounds.h"

namespace bendway::art {

using engine::Adsr;
using engine::ClipData;
using engine::Synth;
using engine::Wave;

namespace {

// The rhythm strings and melody arrays hold one bar and are read again in each bar, so changing
// this means rewriting the table rows.
constexpr int STEPS_PER_BAR = 16;
constexpr int BARS = 8;
constexpr int STEPS = STEPS_PER_BAR * BARS;

// Rows are filled by position, so the field order here must match the table. The rhythm strings
// are read at indices 0 to 15 and need 16 characters. A melody entry under a lead step that is not
// 'x' is not read.
struct TrackDef {
    int stepSamples;  // one sixteenth note, a whole number of samples so bars line up exactly
    std::array<std::array<int, 3>, BARS> chords;      // MIDI triads, one per bar
    const char* leadRhythm;                           // per bar: 'x' plays, anything else waits
    std::array<int, STEPS_PER_BAR> melodyA, melodyB;  // chord-tone index per step, 3 = octave
    Wave leadWave;
    float leadCutoff;
    const char* bassRhythm;  // 'x' root, 'o' root an octave up
    const char* kick;
    const char* snare;
    const char* hat;
    // Mix gains. The snare plays at 0.7 and the hat at 0.4 of `drums`, so 0.6 gives the hat 0.24.
    // Since the result is normalised, what counts is how the gains relate to each other.
    float lead, bass, drums;
};

// Indexed by the MusicTrack value, so the rows must keep the order of that enum.
const TrackDef TRACKS[4] = {
    // Gameplay 1: A minor, Am F C G, driving.
    {5400,
     {{{57, 60, 64},
       {57, 60, 64},
       {53, 57, 60},
       {53, 57, 60},
       {60, 64, 67},
       {60, 64, 67},
       {55, 59, 62},
       {55, 59, 62}}},
     "x-x-x-xxx-x-x-x-",
     {3, 0, 2, 0, 1, 0, 2, 1, 3, 0, 2, 0, 1, 2, 3, 2},
     {2, 0, 3, 0, 2, 1, 0, 1, 2, 3, 2, 1, 0, 1, 2, 3},
     Wave::Square,
     3000,
     "x-o-x-o-x-o-x-oo",
     "x-------x-x-----",
     "----x-------x---",
     "x-x-x-x-x-x-x-x-",
     0.32f,
     0.5f,
     0.6f},
    // Gameplay 2: D major, D Bm G A, bright arpeggios.
    {5200,
     {{{62, 66, 69},
       {62, 66, 69},
       {59, 62, 66},
       {59, 62, 66},
       {55, 59, 62},
       {55, 59, 62},
       {57, 61, 64},
       {57, 61, 64}}},
     "xxxxxxxxxxxxxxxx",
     {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0, 2, 3, 2},
     {3, 2, 1, 0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 1, 0, 1},
     Wave::Triangle,
     5000,
     "x--ox--ox--ox-o-",
     "x---x---x---x---",
     "----x-------x--x",
     "--x---x---x---x-",
     0.34f,
     0.5f,
     0.55f},
    // Gameplay 3: E minor, Em C G D, syncopated.
    {5600,
     {{{52, 55, 59},
       {52, 55, 59},
       {48, 52, 55},
       {48, 52, 55},
       {55, 59, 62},
       {55, 59, 62},
       {50, 54, 57},
       {50, 54, 57}}},
     "x--x--x-x-x--x-x",
     {0, 0, 0, 2, 0, 0, 1, 0, 3, 0, 2, 0, 0, 1, 0, 2},
     {3, 0, 0, 2, 0, 0, 3, 0, 2, 0, 1, 0, 0, 2, 0, 3},
     Wave::Square,
     2400,
     "x-xox-xox-xox-xo",
     "x--x--x---x--x--",
     "----x-------x---",
     "xxx-xxx-xxx-xxx-",
     0.3f,
     0.5f,
     0.6f},
    // Menu: C major, C Am F G, relaxed, no snare.
    {6300,
     {{{60, 64, 67},
       {60, 64, 67},
       {57, 60, 64},
       {57, 60, 64},
       {53, 57, 60},
       {53, 57, 60},
       {55, 59, 62},
       {55, 59, 62}}},
     "x---x-x-x---x-x-",
     {0, 0, 0, 0, 1, 0, 2, 0, 3, 0, 0, 0, 2, 0, 1, 0},
     {2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 2, 0, 3, 0},
     Wave::Triangle,
     4000,
     "x-------x---o---",
     "x-------x-------",
     "----------------",
     "--x---x---x---x-",
     0.4f,
     0.45f,
     0.35f},
};

// Twelve notes double the frequency, with note 69 at 440 Hz: 57 gives 220 and 81 gives 880.
float midiHz(int note) {
    return 440.0f * std::pow(2.0f, (note - 69) / 12.0f);
}

void addInto(ClipData& dst, const ClipData& src, size_t at, float gain) {
    // Capping `at` at the buffer size keeps the unsigned subtraction from wrapping round, so a
    // start at or past the end mixes nothing.
    size_t n = std::min(src.samples.size(), dst.samples.size() - std::min(at, dst.samples.size()));
    float* d = dst.samples.data() + at;
    const float* s = src.samples.data();
    for (size_t i = 0; i < n; ++i) d[i] += gain * s[i];
}

// Notes repeat a lot, so each distinct (wave, pitch, length) is made once.
class NoteBank {
  public:
    const ClipData& note(Wave wave, int midi, int steps, int stepSamples, float cutoff) {
        // The key leaves out stepSamples and cutoff, so a bank must serve a single track. Lead and
        // bass differ in cutoff but do not meet on a key: where both are triangle waves, the
        // lowest lead note is 65 and the highest bass note 50.
        auto key = std::make_tuple(int(wave), midi, steps);
        auto it = notes.find(key);
        if (it != notes.end()) return it->second;
        float seconds = float(steps * stepSamples) / engine::AUDIO_SAMPLE_RATE;
        ClipData c = Synth::tone(wave, midiHz(midi), seconds);
        c = Synth::lowPass(std::move(c), cutoff);
        // The release is held to 40% of a short note: 0.1 seconds gets 0.04, not 0.06.
        c = Synth::envelope(std::move(c), {.attack = 0.004f,
                                           .decay = 0.08f,
                                           .sustain = 0.55f,
                                           .release = std::min(0.06f, seconds * 0.4f)});
        // A std::map does not move its elements on insertion, so references returned earlier stay
        // valid as the bank grows.
        return notes.emplace(key, std::move(c)).first->second;
    }

  private:
    std::map<std::tuple<int, int, int>, ClipData> notes;
};

ClipData kick() {
    // With sustain at 0, attack plus decay (0.182) must end within the 0.2 clip, or the hit would
    // be cut off before it has faded. The snare and hat keep a similar margin.
    ClipData c = Synth::sweep(Wave::Sine, 160, 45, 0.2f);
    return Synth::envelope(std::move(c),
                           {.attack = 0.002f, .decay = 0.18f, .sustain = 0, .release = 0});
}

ClipData snare() {
    ClipData n = Synth::highPass(Synth::noise(0.16f, 77, 0.8f), 1200);
    ClipData t = Synth::tone(Wave::Triangle, 190, 0.16f, 0.5f);
    ClipData c = Synth::mix({{&n}, {&t}});
    return Synth::envelope(std::move(c),
                           {.attack = 0.001f, .decay = 0.15f, .sustain = 0, .release = 0});
}

ClipData hat() {
    ClipData c = Synth::highPass(Synth::noise(0.045f, 91, 0.5f), 6000);
    return Synth::envelope(std::move(c),
                           {.attack = 0.001f, .decay = 0.04f, .sustain = 0, .release = 0});
}

// Length of a lead note in steps, at most 4. The search wraps to the start of the bar because the
// rhythm repeats: in "x---x-x-x---x-x-", step 0 gives 4, step 4 gives 2, and step 14 finds step 0
// and gives 2.
int stepsUntilNext(const char* rhythm, int step) {
    for (int k = 1; k < 4; ++k)
        if (rhythm[(step + k) % STEPS_PER_BAR] == 'x') return k;
    return 4;
}

}  // namespace

void wrapTail(ClipData& clip, size_t length) {
    // `length` is the divisor, so it must be above zero. The modulo also handles a tail longer
    // than the loop, and the resize pads a shorter clip with zeros.
    for (size_t i = length; i < clip.samples.size(); ++i)
        clip.samples[i % length] += clip.samples[i];
    clip.samples.resize(length);
}

ClipData renderMusic(MusicTrack track) {
    const TrackDef& t = TRACKS[int(track)];
    const size_t length = size_t(t.stepSamples) * STEPS;
    ClipData out = Synth::silence(float(length) / engine::AUDIO_SAMPLE_RATE + 1.0f);
    // Sets the exact sample count, as the length in seconds has been rounded through a float.
    out.samples.resize(length + engine::AUDIO_SAMPLE_RATE);  // a second of tail to wrap
    NoteBank bank;
    const ClipData k = kick(), s = snare(), h = hat();
    for (int step = 0; step < STEPS; ++step) {
        int bar = step / STEPS_PER_BAR, inBar = step % STEPS_PER_BAR;
        size_t at = size_t(step) * t.stepSamples;
        const auto& chord = t.chords[bar];
        if (t.leadRhythm[inBar] == 'x') {
            // Bars 3 and 7 take melodyB, closing each group of four.
            const auto& melody = bar % 4 == 3 ? t.melodyB : t.melodyA;
            int idx = melody[inBar];
            // Index 3 is the root an octave up. In bar 0 of the first track, index 3 on root 57
            // gives 69, then 81 after the octave added for the lead; the last bar goes up one more
            // octave.
            int midi = idx == 3 ? chord[0] + 12 : chord[idx];
            midi += 12 * (bar == BARS - 1 ? 1 : 0) + 12;
            int len = stepsUntilNext(t.leadRhythm, inBar);
            addInto(out, bank.note(t.leadWave, midi, len, t.stepSamples, t.leadCutoff), at, t.lead);
        }
        char b = t.bassRhythm[inBar];
        if (b == 'x' || b == 'o') {
            // Two octaves below the root, or one for 'o': root 57 gives 33 or 45. Notes last two
            // steps whatever the rhythm, so neighbouring ones overlap.
            int midi = chord[0] - 24 + (b == 'o' ? 12 : 0);
            addInto(out, bank.note(Wave::Triangle, midi, 2, t.stepSamples, 1500), at, t.bass);
        }
        if (t.kick[inBar] == 'x') addInto(out, k, at, t.drums);
        if (t.snare[inBar] == 'x') addInto(out, s, at, t.drums * 0.7f);
        if (t.hat[inBar] == 'x') addInto(out, h, at, t.drums * 0.4f);
    }
    wrapTail(out, length);
    return Synth::normalize(std::move(out), SOUND_PEAK);
}

}  // namespace bendway::art
