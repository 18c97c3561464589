/*
 * Encodes a mono track as Ogg Vorbis. Blocks of samples go into the encoder, which yields packets;
 * the packets go into the Ogg stream, which yields the pages that are written to the file. The
 * constructor opens the file and writes the headers, writeOgg then feeds the samples, ends the
 * stream with an empty write and calls finish, and the destructor releases the encoder and the
 * file.
 */
#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "tools/synth/sound_files.h"
#include "tools/synth/voice.h"

namespace synth {

namespace {

constexpr float quality = 0.4f;     // about 80 kbit/s for mono music
constexpr int blockSamples = 4096;  // samples handed to the encoder at a time

// The encoder's state, released however the writing ends.
class VorbisWriter {
  public:
    explicit VorbisWriter(const std::string& path) : file(std::fopen(path.c_str(), "wb")) {
        if (file == nullptr) {
            throw std::runtime_error("cannot write " + path);
        }
        vorbis_info_init(&info);
        if (vorbis_encode_init_vbr(&info, 1, sampleRate, quality) != 0) {
            throw std::runtime_error("the Vorbis encoder refused its settings");
        }
        vorbis_comment_init(&comment);
        vorbis_comment_add_tag(&comment, "ENCODER", "vantle synth");
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        // A fixed serial number keeps a re-render of the same score byte for byte the same.
        ogg_stream_init(&stream, 0x76616e74);
        ogg_packet header;
        ogg_packet headerComment;
        ogg_packet headerCode;
        vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &headerComment);
        ogg_stream_packetin(&stream, &headerCode);
        ogg_page page;
        // Flushing closes the header pages here, so that the first audio packet starts on a fresh
        // page, as Vorbis in Ogg requires.
        while (ogg_stream_flush(&stream, &page) != 0) {
            writePage(page);
        }
    }

    ~VorbisWriter() {
        // Undone in reverse order: the block belongs to dsp, and dsp refers to info, so info is
        // cleared after both.
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
        std::fclose(file);
    }

    VorbisWriter(const VorbisWriter&) = delete;
    VorbisWriter& operator=(const VorbisWriter&) = delete;

    void write(const float* samples, int count) {
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, count);
            for (int i = 0; i < count; ++i) {
                buffer[0][i] = samples[i];
            }
        }
        vorbis_analysis_wrote(&dsp, count);  // a count of 0 ends the stream
        drain();
    }

    void finish() {
        // writePage doesn't look at what fwrite returns. The file's error flag stays set, so this
        // one check also catches earlier failures, once fflush has pushed out the buffered bytes.
        if (std::fflush(file) != 0 || std::ferror(file)) {
            throw std::runtime_error("writing the Ogg file failed");
        }
    }

  private:
    void drain() {
        ogg_packet packet;
        ogg_page page;
        // One write may complete no block or several, so this asks until none is ready; samples
        // short of a block wait in dsp for the next write.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    writePage(page);
                }
            }
        }
        // Forces out packets too few to fill a page, so that none wait in the stream between
        // writes.
        while (ogg_stream_flush(&stream, &page) != 0) {
            writePage(page);
        }
    }

    void writePage(const ogg_page& page) {
        std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file);
        std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file);
    }

    std::FILE* file;
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
};

}  // namespace

void writeOgg(const std::string& path, const std::vector<float>& track) {
    VorbisWriter writer(path);
    // A track of 10000 samples goes in as 4096, 4096 and 1808.
    for (std::size_t at = 0; at < track.size(); at += blockSamples) {
        const std::size_t count = std::min<std::size_t>(blockSamples, track.size() - at);
        writer.write(track.data() + at, static_cast<int>(count));
    }
    writer.write(nullptr, 0);
    writer.finish();
}

}  // namespace synth
