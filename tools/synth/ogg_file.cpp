#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "tools/synth/sound_files.h"
#include "tools/synth/voice.h"

namespace synth {

namespace {

constexpr float kQuality = 0.4f;  // about 80 kbit/s for mono music
constexpr int kBlock = 4096;      // samples handed to the encoder at a time

// The encoder's state, released however the writing ends.
class VorbisWriter {
  public:
    explicit VorbisWriter(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {
        if (file_ == nullptr) {
            throw std::runtime_error("cannot write " + path);
        }
        vorbis_info_init(&info_);
        if (vorbis_encode_init_vbr(&info_, 1, kSampleRate, kQuality) != 0) {
            throw std::runtime_error("the Vorbis encoder refused its settings");
        }
        vorbis_comment_init(&comment_);
        vorbis_comment_add_tag(&comment_, "ENCODER", "vantle synth");
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        // A fixed serial number keeps a re-render of the same score byte for byte the same.
        ogg_stream_init(&stream_, 0x76616e74);
        ogg_packet header, headerComment, headerCode;
        vorbis_analysis_headerout(&dsp_, &comment_, &header, &headerComment, &headerCode);
        ogg_stream_packetin(&stream_, &header);
        ogg_stream_packetin(&stream_, &headerComment);
        ogg_stream_packetin(&stream_, &headerCode);
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0) {
            writePage(page);
        }
    }

    ~VorbisWriter() {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
        std::fclose(file_);
    }

    VorbisWriter(const VorbisWriter&) = delete;
    VorbisWriter& operator=(const VorbisWriter&) = delete;

    void write(const float* samples, int count) {
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp_, count);
            for (int i = 0; i < count; ++i) {
                buffer[0][i] = samples[i];
            }
        }
        vorbis_analysis_wrote(&dsp_, count);  // a count of 0 ends the stream
        drain();
    }

    void finish() {
        if (std::fflush(file_) != 0 || std::ferror(file_)) {
            throw std::runtime_error("writing the Ogg file failed");
        }
    }

  private:
    void drain() {
        ogg_packet packet;
        ogg_page page;
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) != 0) {
                ogg_stream_packetin(&stream_, &packet);
                while (ogg_stream_pageout(&stream_, &page) != 0) {
                    writePage(page);
                }
            }
        }
        while (ogg_stream_flush(&stream_, &page) != 0) {
            writePage(page);
        }
    }

    void writePage(const ogg_page& page) {
        std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file_);
        std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file_);
    }

    std::FILE* file_;
    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state stream_{};
};

}  // namespace

void writeOgg(const std::string& path, const std::vector<float>& track) {
    VorbisWriter writer(path);
    for (std::size_t at = 0; at < track.size(); at += kBlock) {
        const std::size_t count = std::min<std::size_t>(kBlock, track.size() - at);
        writer.write(track.data() + at, static_cast<int>(count));
    }
    writer.write(nullptr, 0);
    writer.finish();
}

}  // namespace synth
