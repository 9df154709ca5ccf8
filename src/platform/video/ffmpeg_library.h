// FFmpeg's libraries, loaded on their first use rather than with the program: they and the codecs they link are a
// large part of a start that plays no film. Only the files that decode or encode films include this, and they call
// FFmpeg through `ff::` (same names, same arguments).
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <utility>

// Every FFmpeg entry the app calls.
#define PELLOMAR_FFMPEG_CALLS(X)                                                                                       \
    X(av_channel_layout_default)                                                                                       \
    X(av_dict_free)                                                                                                    \
    X(av_dict_set)                                                                                                     \
    X(av_find_best_stream)                                                                                             \
    X(av_frame_alloc)                                                                                                  \
    X(av_frame_free)                                                                                                   \
    X(av_frame_get_buffer)                                                                                             \
    X(av_frame_make_writable)                                                                                          \
    X(av_frame_unref)                                                                                                  \
    X(av_guess_frame_rate)                                                                                             \
    X(av_interleaved_write_frame)                                                                                      \
    X(av_log_set_level)                                                                                                \
    X(av_opt_set)                                                                                                      \
    X(av_packet_alloc)                                                                                                 \
    X(av_packet_free)                                                                                                  \
    X(av_packet_rescale_ts)                                                                                            \
    X(av_packet_unref)                                                                                                 \
    X(av_read_frame)                                                                                                   \
    X(av_rescale)                                                                                                      \
    X(av_seek_frame)                                                                                                   \
    X(av_strerror)                                                                                                     \
    X(av_write_trailer)                                                                                                \
    X(avcodec_alloc_context3)                                                                                          \
    X(avcodec_find_decoder)                                                                                            \
    X(avcodec_find_encoder)                                                                                            \
    X(avcodec_find_encoder_by_name)                                                                                    \
    X(avcodec_flush_buffers)                                                                                           \
    X(avcodec_free_context)                                                                                            \
    X(avcodec_get_name)                                                                                                \
    X(avcodec_open2)                                                                                                   \
    X(avcodec_parameters_from_context)                                                                                 \
    X(avcodec_parameters_to_context)                                                                                   \
    X(avcodec_receive_frame)                                                                                           \
    X(avcodec_receive_packet)                                                                                          \
    X(avcodec_send_frame)                                                                                              \
    X(avcodec_send_packet)                                                                                             \
    X(avformat_alloc_context)                                                                                          \
    X(avformat_alloc_output_context2)                                                                                  \
    X(avformat_close_input)                                                                                            \
    X(avformat_find_stream_info)                                                                                       \
    X(avformat_free_context)                                                                                           \
    X(avformat_new_stream)                                                                                             \
    X(avformat_open_input)                                                                                             \
    X(avformat_write_header)                                                                                           \
    X(avio_closep)                                                                                                     \
    X(avio_open)                                                                                                       \
    X(swr_alloc_set_opts2)                                                                                             \
    X(swr_convert)                                                                                                     \
    X(swr_free)                                                                                                        \
    X(swr_get_out_samples)                                                                                             \
    X(swr_init)                                                                                                        \
    X(sws_freeContext)                                                                                                 \
    X(sws_getCachedContext)                                                                                            \
    X(sws_getContext)                                                                                                  \
    X(sws_scale)

namespace pellomar::ff {

// One function pointer for each listed entry, filled by load() and reached through calls(). The
// pointers start null and stay null when a library cannot be opened; when only an entry is
// missing, the others are set and that one is null. Nothing tests a pointer at the call, and
// calling a null one is undefined behaviour, so available() has to say true before any entry is
// used.
struct Calls {
// The type comes from FFmpeg's own declaration, so a pointer matches the headers the program is
// compiled with: for av_packet_alloc this gives `AVPacket* (*)()`. The leading `::` picks the
// global C function, not the member of the same name being declared. decltype does not evaluate
// its operand, so naming the function here makes no reference the linker would have to resolve,
// which is what lets the program start without the libraries.
#define PELLOMAR_FFMPEG_POINTER(name) decltype(&::name) name = nullptr;
    // The same list is expanded here for the pointers, below for the forwarders and in load() for
    // the lookups, so a new entry needs one line in the list and the three cannot drift apart. A
    // name must be a function the headers above declare, or this line does not compile. It must
    // also be exported by a library: a function defined inline in a header would compile here, but
    // dlsym would not find it and available() would say false for all media.
    PELLOMAR_FFMPEG_CALLS(PELLOMAR_FFMPEG_POINTER)
#undef PELLOMAR_FFMPEG_POINTER
};

/// Loads the libraries on the first call (from any thread); false, with one log line, when a library or an entry is
/// missing. Every way into media decoding asks this first.
bool available();
/// The entries, once `available()` has said true.
const Calls& calls();

// Makes `ff::name(...)` read like the plain FFmpeg call while it goes through the table. The
// argument types are deduced before the real parameter types are seen, so a null pointer must be
// written `nullptr`: a plain 0 is deduced as int and does not convert to a pointer. A braced list
// cannot be deduced either. Number conversions still happen at the inner call: ff::av_rescale(3,
// 1000, 2) takes three ints, widens them to int64_t and returns 1500.
#define PELLOMAR_FFMPEG_FORWARD(name)                                                                                  \
    template <class... Args>                                                                                           \
    inline auto name(Args&&... args) {                                                                                 \
        return calls().name(std::forward<Args>(args)...);                                                              \
    }
// Defines one forwarder per entry inside this namespace, so callers should keep the `ff::` in
// front. A call written `::av_frame_alloc()` names the library's function itself and would need
// FFmpeg at link time, which the table exists to avoid. Each forwarder fetches the table through
// calls(), so even a first call made without available() starts the load, but it would not learn
// that the load failed. The templates are inline, so several source files may include this header.
PELLOMAR_FFMPEG_CALLS(PELLOMAR_FFMPEG_FORWARD)
#undef PELLOMAR_FFMPEG_FORWARD

} // namespace pellomar::ff
