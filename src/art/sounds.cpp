#include "art/sounds.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

double MidiHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// A sine by recurrence: two multiplies a sample, exact enough over a few seconds in double.
struct Sine {
    double k, s1, s0;
    Sine(double hz, int rate) {
        const double w = 2 * kPi * hz / rate;
        k = 2 * std::cos(w);
        s1 = 0;             // sin(0)
        s0 = -std::sin(w);  // sin(-w)
    }
    double Next() {
        const double v = s1;
        const double s2 = k * s1 - s0;
        s0 = s1;
        s1 = s2;
        return v;
    }
};

void Normalize(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m <= 0) return;
    const float g = peak / m;
    for (float& v : s) v *= g;
}

// Music is written into a ring the length of the loop: a note that runs past the end continues
// at the start, which is what makes the loop seamless.
class Ring {
  public:
    Ring(int rate, double seconds)
        : rate_(rate), buf_(static_cast<size_t>(std::lround(rate * seconds)), 0.0f) {}

    // A pad note: a slow raised-cosine swell over `len` seconds, two slightly detuned voices
    // and a quiet octave.
    void Pad(double start, double len, double hz, double amp) {
        Sine a(hz, rate_), b(hz * 1.0035, rate_), o(hz * 2.0, rate_);
        const long n = std::lround(len * rate_);
        // The swell 0.5 - 0.5 cos is a cosine oscillator too: no trigonometry per sample.
        const double q = 2 * kPi / n, kq = 2 * std::cos(q);
        double c1 = 1, c0 = std::cos(q);  // cos(0), cos(-q)
        long at = Wrap(std::lround(start * rate_));
        const long size = static_cast<long>(buf_.size());
        float* buf = buf_.data();
        for (long i = 0; i < n; ++i) {
            const double env = 0.5 - 0.5 * c1;
            const double c2 = kq * c1 - c0;
            c0 = c1;
            c1 = c2;
            const double v = a.Next() + b.Next() + 0.22 * o.Next();
            buf[at] += static_cast<float>(amp * env * v);
            if (++at == size) at = 0;
        }
    }

    // A plucked note: quick attack, long exponential tail.
    void Pluck(double start, double hz, double amp, double tail) {
        Sine a(hz, rate_), h(hz * 2.0, rate_), h3(hz * 3.0, rate_);
        const long n = std::lround(tail * 5 * rate_);
        const long attack = std::max(1L, std::lround(0.006 * rate_));
        const long taper = n / 5;
        const double decay = std::exp(-1.0 / (tail * rate_));
        const double bright_decay = std::exp(-1.0 / (tail * 0.35 * rate_));
        double env = 1, bright = 1;
        long at = Wrap(std::lround(start * rate_));
        const long size = static_cast<long>(buf_.size());
        float* buf = buf_.data();
        for (long i = 0; i < n; ++i) {
            double shape = env;
            if (i < attack) shape *= static_cast<double>(i) / attack;
            // The far tail ramps to nothing so the note ends without a step.
            if (i > n - taper) shape *= static_cast<double>(n - i) / taper;
            const double v = a.Next() + bright * (0.3 * h.Next() + 0.08 * h3.Next());
            buf[at] += static_cast<float>(amp * shape * v);
            if (++at == size) at = 0;
            env *= decay;
            bright *= bright_decay;
        }
    }

    // One soft echo tap, also around the ring. Only the dry samples still to be read are kept
    // aside, the delay's worth, not a copy of the whole loop.
    void Echo(double delay, float gain) {
        const long size = static_cast<long>(buf_.size());
        float* buf = buf_.data();
        const long d = Wrap(std::lround(delay * rate_));
        if (d == 0) {
            for (long i = 0; i < size; ++i) buf[i] += buf[i] * gain;
            return;
        }
        // Slot i % d holds sample i as it was before the echo of sample i - d went onto it.
        std::vector<float> held(static_cast<size_t>(d));
        for (long i = 0; i < size; ++i) {
            float& slot = held[static_cast<size_t>(i % d)];
            const float dry = i >= d ? slot : buf[i];
            long at = i + d;
            if (at < size)
                slot = buf[at];
            else
                at -= size;  // onto a sample already read
            buf[at] += dry * gain;
        }
    }

    std::vector<float> Take() { return std::move(buf_); }

  private:
    long Wrap(long i) const {
        const long n = static_cast<long>(buf_.size());
        return ((i % n) + n) % n;
    }

    int rate_;
    std::vector<float> buf_;
};

// Twice as many samples, the new ones halfway between their neighbours, around the loop.
std::vector<float> Double(const std::vector<float>& in) {
    std::vector<float> out(in.size() * 2);
    for (size_t i = 0; i < in.size(); ++i) {
        const float next = in[i + 1 < in.size() ? i + 1 : 0];
        out[2 * i] = in[i];
        out[2 * i + 1] = 0.5f * (in[i] + next);
    }
    return out;
}

}  // namespace

engine::AudioClipPtr MakeClick(int rate) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "click";
    clip->sample_rate = rate;
    const int n = static_cast<int>(0.06 * rate);
    clip->samples.resize(n);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double hz = 760 + 420 * std::exp(-t / 0.012);  // a small downward chirp
        phase += 2 * kPi * hz / rate;
        const double attack = std::min(1.0, t / 0.003);
        const double fade = 0.5 + 0.5 * std::cos(kPi * i / (n - 1));  // reaches zero at the end
        const double env = std::sin(0.5 * kPi * attack) * std::exp(-t / 0.018) * fade;
        clip->samples[i] = static_cast<float>(env * (std::sin(phase) + 0.18 * std::sin(2 * phase)));
    }
    Normalize(clip->samples, 0.55f);
    return clip;
}

engine::AudioClipPtr MakeMusic(int rate) {
    constexpr double kBeat = 0.375;  // eighth notes at 80 beats a minute
    constexpr double kBar = 8 * kBeat;
    // D major 7, B minor 7, G major 7, A with a suspended fourth resolving: soft and unresolved.
    const int chords[4][4] = {
        {50, 57, 61, 66}, {47, 54, 57, 62}, {43, 50, 54, 59}, {45, 52, 57, 61}};
    const int arp[8] = {0, 1, 2, 3, 2, 1, 3, 2};
    const double arp_level[8] = {1.0, 0.55, 0.75, 0.6, 0.8, 0.5, 0.7, 0.45};

    // Everything in the loop lies below a few kilohertz, so it is made at half the rate and
    // doubled afterwards: half the work at start-up, no audible difference.
    const bool halve = rate >= 32000 && rate % 2 == 0;
    const int inner = halve ? rate / 2 : rate;
    Ring ring(inner, 4 * kBar);
    for (int c = 0; c < 4; ++c) {
        const double start = c * kBar;
        // Pads swell in before their bar and out after it, overlapping their neighbours.
        for (int note : chords[c]) ring.Pad(start - kBar * 0.35, kBar * 1.7, MidiHz(note), 0.05);
        ring.Pluck(start, MidiHz(chords[c][0] - 12), 0.16, 0.9);
        for (int i = 0; i < 8; ++i)
            ring.Pluck(start + i * kBeat, MidiHz(chords[c][arp[i]] + 12), 0.07 * arp_level[i],
                       0.32);
    }
    ring.Echo(kBeat * 3, 0.28f);
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "music";
    clip->sample_rate = rate;
    clip->samples = halve ? Double(ring.Take()) : ring.Take();
    Normalize(clip->samples, 0.6f);
    return clip;
}

}  // namespace art
