// WAV and Ogg Vorbis writers and readers, and the level measurements of the report.
#include "audio_io.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>

#include "dsp.h"

// Rounds the length to whole frames (0.45 s gives 19845) and fills every channel of each frame
// with silence.
Clip make_clip(int channels, double seconds) {
    Clip c;
    c.channels = channels;
    c.samples.assign(size_t(seconds_to_frames(seconds)) * size_t(channels), 0.0f);
    return c;
}

// The gain comes from the highest absolute sample: with a peak of 0.5 and peak_db 0, g is 2. A
// silent clip is left unchanged, which also avoids dividing by zero.
void normalise_peak(Clip& clip, double peak_db) {
    float peak = 0;
    for (float s : clip.samples) peak = std::max(peak, std::fabs(s));
    if (peak <= 0) return;
    const float g = float(db_to_gain(peak_db) / peak);
    for (float& s : clip.samples) s *= g;
}

// Both fades are linear, and lengths are truncated to whole frames: 0.5 ms gives 22 frames and 15
// ms gives 661. Each fade is capped at the clip length, so on a short clip the two ramps overlap
// and multiply.
void fade_ends(Clip& clip, double in_ms, double out_ms) {
    const size_t n = clip.frames();
    const size_t fin = std::min(n, size_t(in_ms * SAMPLE_RATE / 1000.0));
    const size_t fout = std::min(n, size_t(out_ms * SAMPLE_RATE / 1000.0));
    for (size_t i = 0; i < fin; i++)
        for (int ch = 0; ch < clip.channels; ch++)
            clip.samples[i * clip.channels + ch] *= float(double(i) / double(fin));
    // Counting from the last frame, factor i/fout makes the final frame exactly zero, just as the
    // fade-in makes the first frame zero.
    for (size_t i = 0; i < fout; i++)
        for (int ch = 0; ch < clip.channels; ch++)
            clip.samples[(n - 1 - i) * clip.channels + ch] *= float(double(i) / double(fout));
}

void remove_dc(Clip& clip) {
    for (int ch = 0; ch < clip.channels; ch++) {
        // A fresh filter for each channel keeps one channel's state from carrying into the next.
        OnePole lp;
        lp.set(20.0);
        for (size_t i = 0; i < clip.frames(); i++) {
            float& s = clip.samples[i * clip.channels + ch];
            s = float(lp.high(s));
        }
    }
}

Levels measure(const Clip& clip) {
    Levels lv;
    lv.channels = clip.channels;
    const size_t n = clip.frames();
    lv.seconds = double(n) / SAMPLE_RATE;
    // An empty clip keeps the -240 dB defaults.
    if (n == 0) return lv;
    double peak = 0, sum = 0;
    std::vector<double> frame_energy(n, 0.0);  // mean square over the channels of each frame
    for (size_t i = 0; i < n; i++) {
        double e = 0;
        for (int ch = 0; ch < clip.channels; ch++) {
            const double s = clip.samples[i * clip.channels + ch];
            peak = std::max(peak, std::fabs(s));
            e += s * s;
        }
        frame_energy[i] = e / clip.channels;
        sum += frame_energy[i];
    }
    lv.peak_db = gain_to_db(peak);
    lv.rms_db = gain_to_db(std::sqrt(sum / double(n)));
    // The loud window is 0.4 s (17640 frames), or the whole clip when the clip is shorter than
    // that.
    const size_t w = std::min(n, size_t(0.4 * SAMPLE_RATE));
    double window = 0, best = 0;
    for (size_t i = 0; i < n; i++) {
        window += frame_energy[i];
        if (i >= w) window -= frame_energy[i - w];
        // Only full windows count toward the loudest. With w equal to n, the only candidate is the
        // sum of the whole clip.
        if (i + 1 >= w) best = std::max(best, window);
    }
    // The max with zero guards against a slightly negative sum left by the running subtraction.
    lv.loud_rms_db = gain_to_db(std::sqrt(std::max(best, 0.0) / double(w)));
    return lv;
}

namespace {

// Every multi-byte field in RIFF is little-endian, low byte first.
void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; i++) out.push_back(uint8_t(v >> (8 * i)));
}
void put_u16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void put_tag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// Scales by 32767 but the reader divides by 32768, so 1.0 comes back as 0.99997. Values beyond
// full scale are clamped.
int16_t to_pcm16(float s) {
    const double v = std::round(double(s) * 32767.0);
    return int16_t(std::clamp(v, -32768.0, 32767.0));
}

// The high byte is widened to unsigned before shifting, so it never shifts into the sign bit of an
// int.
uint32_t get_u32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t get_u16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

bool write_bytes(const std::string& file, const void* data, size_t size) {
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    // A failed close also counts, since buffered data can fail to reach the file at that point.
    return std::fclose(f) == 0 && ok;
}

}  // namespace

bool write_wav(const std::string& file, const Clip& clip) {
    // Each sample takes 2 bytes, and the RIFF size field counts everything after its first 8
    // bytes: 36 header bytes plus the data.
    const uint32_t data_bytes = uint32_t(clip.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + data_bytes);
    put_tag(out, "RIFF");
    put_u32(out, 36 + data_bytes);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_u32(out, 16);
    put_u16(out, 1);  // PCM
    put_u16(out, uint16_t(clip.channels));
    put_u32(out, 44100);
    // Byte rate and block align for 16-bit frames: stereo gives 176400 bytes per second and 4
    // bytes per frame.
    put_u32(out, 44100u * 2u * uint32_t(clip.channels));
    put_u16(out, uint16_t(2 * clip.channels));
    put_u16(out, 16);
    put_tag(out, "data");
    put_u32(out, data_bytes);
    // Casting to unsigned keeps the two's-complement bit pattern of negative samples.
    for (float s : clip.samples) put_u16(out, uint16_t(to_pcm16(s)));
    return write_bytes(file, out.data(), out.size());
}

bool read_wav(const std::string& file, Clip* clip) {
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(f);
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) || std::memcmp(bytes.data() + 8, "WAVE", 4))
        return false;
    int channels = 0;
    size_t pos = 12;
    // Walks the chunks in order, skipping unknown ones. The fmt chunk must come before data, and
    // only the first data chunk is read.
    while (pos + 8 <= bytes.size()) {
        const uint32_t size = get_u32(&bytes[pos + 4]);
        const uint8_t* body = &bytes[pos + 8];
        // A chunk that claims more bytes than the file holds rejects the whole file.
        if (pos + 8 + size > bytes.size()) return false;
        if (!std::memcmp(&bytes[pos], "fmt ", 4)) {
            // Accepts only PCM at 44100 Hz and 16 bits, which is exactly what write_wav produces.
            if (get_u16(body) != 1 || get_u32(body + 4) != 44100 || get_u16(body + 14) != 16) return false;
            channels = get_u16(body + 2);
        } else if (!std::memcmp(&bytes[pos], "data", 4)) {
            if (channels < 1) return false;
            clip->channels = channels;
            clip->samples.resize(size / 2);
            for (size_t i = 0; i < size / 2; i++)
                clip->samples[i] = float(int16_t(get_u16(body + 2 * i))) / 32768.0f;
            return true;
        }
        // Odd-sized chunks are followed by one pad byte.
        pos += 8 + size + (size & 1);
    }
    return false;
}

bool write_ogg(const std::string& file, const Clip& clip, float quality, int serial) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, clip.channels, 44100, quality) != 0) {
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", "VALDRIM");
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The serial number is written into every page, so a fixed serial keeps the output bytes the
    // same from run to run.
    ogg_stream_init(&os, serial);

    std::vector<uint8_t> out;
    ogg_page og;
    ogg_packet op;
    auto take_page = [&out](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet head, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &head, &comments, &codebooks);
    ogg_stream_packetin(&os, &head);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    while (ogg_stream_flush(&os, &og)) take_page(og);

    const size_t frames = clip.frames();
    const size_t step = 4096;
    size_t done = 0;
    bool eos = false;
    while (!eos) {
        // Feeds at most 4096 frames per pass, moving each channel out of the interleaved samples
        // into libvorbis's per-channel buffers. On an empty clip the first pass has n equal to
        // zero.
        const size_t n = std::min(step, frames - done);
        if (n == 0) {
            // Writing zero frames marks the end of input, so the encoder can emit its final
            // packets and the end-of-stream page.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, int(n));
            for (size_t i = 0; i < n; i++)
                for (int ch = 0; ch < clip.channels; ch++)
                    buffer[ch][i] = clip.samples[(done + i) * clip.channels + ch];
            vorbis_analysis_wrote(&vd, int(n));
            done += n;
        }
        // Drains every block the encoder can finish now; each one becomes packets and then
        // whatever pages are complete.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) {
                    take_page(og);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
        // Once the end-of-input call has been drained, no more packets can come, so the loop stops
        // even if no page with the end-of-stream flag has been seen.
        if (n == 0) eos = true;  // everything flushed above
    }
    while (ogg_stream_flush(&os, &og)) take_page(og);

    // Structures are cleared in reverse order of their setup.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // The whole stream is built in memory and written in one call, so the result reports only
    // whether that write succeeded.
    return write_bytes(file, out.data(), out.size());
}

bool read_ogg(const std::string& file, Clip* clip) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) return false;
    const vorbis_info* vi = ov_info(&vf, -1);
    // ov_info with -1 describes the current logical stream. Only 44100 Hz streams are accepted, to
    // match the rest of the code.
    if (!vi || vi->rate != 44100) {
        ov_clear(&vf);
        return false;
    }
    clip->channels = vi->channels;
    clip->samples.clear();
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // Returns up to 4096 frames as one array per channel. A negative count is a read error and
        // ends the read with false; zero means the end of the stream.
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n < 0) {
            ov_clear(&vf);
            return false;
        }
        if (n == 0) break;
        for (long i = 0; i < n; i++)
            for (int ch = 0; ch < clip->channels; ch++) clip->samples.push_back(pcm[ch][i]);
    }
    ov_clear(&vf);
    return true;
}

namespace {

// The highest point of each frame's interval to the next, on any channel: the sample itself and
// three points between, interpolated with a windowed sinc of 12 taps (the true peak a player's
// converter can reach, not only the samples).
std::vector<double> true_peaks(const Clip& clip) {
    // Phases 0, 1/4, 2/4 and 3/4 of the gap to the next sample, with each 12-tap kernel centred on
    // tap 5.
    constexpr int TAPS = 12, CENTRE = TAPS / 2 - 1, PHASES = 4;
    double taps[PHASES][TAPS];
    for (int p = 0; p < PHASES; p++) {
        double sum = 0;
        for (int k = 0; k < TAPS; k++) {
            const double t = double(k - CENTRE) - double(p) / PHASES;
            const double sinc = t == 0 ? 1.0 : std::sin(PI * t) / (PI * t);
            // A raised-cosine window with half-width 6.5 tapers the sinc to zero beyond the taps.
            taps[p][k] = sinc * 0.5 * (1.0 + std::cos(PI * t / (TAPS / 2 + 0.5)));
            sum += taps[p][k];
        }
        // Normalising each phase to unit sum keeps a constant signal at its own level.
        for (double& t : taps[p]) t /= sum;
    }
    const size_t n = clip.frames();
    const int channels = clip.channels;
    std::vector<double> top(n, 0.0);
    // Samples outside the clip count as zero.
    auto at = [&](ptrdiff_t i, int ch) {
        return i < 0 || size_t(i) >= n ? 0.0 : double(clip.samples[size_t(i) * channels + ch]);
    };
    for (size_t i = 0; i < n; i++)
        for (int ch = 0; ch < channels; ch++) {
            double m = std::fabs(at(ptrdiff_t(i), ch));
            for (int p = 1; p < PHASES; p++) {
                double v = 0;
                // Taps read frames i-5 through i+6. For phase 2, frame i sits at t = -0.5 and
                // frame i+1 at t = 0.5, so the result is the midpoint between them.
                for (int k = 0; k < TAPS; k++) v += taps[p][k] * at(ptrdiff_t(i) + k - CENTRE, ch);
                m = std::max(m, std::fabs(v));
            }
            // Each frame keeps the largest value found on any of its channels.
            top[i] = std::max(top[i], m);
        }
    return top;
}

}  // namespace

// Look-ahead peak limiter on true peaks: the gain needed at every frame, held 2 ms either side,
// then eased back up over 60 ms and eased down ahead of each peak, never above what a peak needs.
void limit_peaks(Clip& clip, double ceiling_db) {
    const double ceiling = db_to_gain(ceiling_db);
    const size_t n = clip.frames();
    if (n == 0) return;
    const std::vector<double> top = true_peaks(clip);
    if (*std::max_element(top.begin(), top.end()) <= ceiling) return;
    std::vector<double> need(n, 1.0);
    // The gain each over-ceiling frame needs: a ceiling of -1 dB (0.891) against a true peak of
    // 1.2 gives 0.743.
    for (size_t i = 0; i < n; i++)
        if (top[i] > ceiling) need[i] = ceiling / top[i];
    // The lowest need within `hold` either side, from a queue of rising needs.
    const size_t hold = size_t(0.002 * SAMPLE_RATE);
    std::vector<double> gain(n, 1.0);
    std::deque<size_t> low;
    // The deque keeps indices whose needs rise from front to back, so the front is the lowest need
    // in view. Running hold (88) steps past n lets the last frames see their full look-ahead.
    for (size_t i = 0; i < n + hold; i++) {
        if (i < n) {
            while (!low.empty() && need[low.back()] >= need[i]) low.pop_back();
            low.push_back(i);
        }
        if (i < hold) continue;
        const size_t at = i - hold;
        while (low.front() + hold < at) low.pop_front();
        gain[at] = need[low.front()];
    }
    // One-pole coefficients: the release has a time constant of 60 ms (2646 frames), the attack 1
    // ms (about 44 frames).
    const double release = 1.0 - std::exp(-1.0 / (0.06 * SAMPLE_RATE));
    const double attack = 1.0 - std::exp(-1.0 / (0.001 * SAMPLE_RATE));
    // Forward pass: after a dip, the gain climbs back toward 1 at the release rate, but never
    // above the held need.
    for (size_t i = 1; i < n; i++) gain[i] = std::min(gain[i], gain[i - 1] + (1.0 - gain[i - 1]) * release);
    // Backward pass: the gain starts easing down before each dip at the attack rate. The min keeps
    // every need met.
    for (size_t i = n - 1; i-- > 0;) gain[i] = std::min(gain[i], gain[i + 1] + (1.0 - gain[i + 1]) * attack);
    for (size_t i = 0; i < n; i++)
        for (int ch = 0; ch < clip.channels; ch++) {
            float& s = clip.samples[i * clip.channels + ch];
            // The final clamp holds each sample at or below the ceiling after the gain is applied.
            s = float(std::clamp(double(s) * gain[i], -ceiling, ceiling));
        }
}
