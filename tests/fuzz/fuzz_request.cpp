// The request parser and the request reader on arbitrary bytes, split into receives.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "server/http_request.h"
#include "server/local_file_responser.h"
#include "server/request_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    HttpRequest request(text);
    if (text.compare(0, request.requestLine.size(), request.requestLine) != 0)
        std::abort();
    if (request.body.size() > text.size() || request.path.size() > request.uri.size())
        std::abort();
    // The path rules only look at files, they never change them.
    static LocalFileResponser paths({"index.html"});
    paths.respond(request);

    // The first byte decides the size of the receives the text arrives in.
    RequestReader reader;
    const std::size_t piece = size == 0 ? 1 : 1 + data[0] % 64;
    for (std::size_t at = 0; at < size && reader.state() == RequestReader::State::Incomplete;
         at += piece) {
        reader.add(text.data() + at, std::min(piece, size - at));
    }
    // The peer closes after the last piece; what the reader took is a start of what was sent,
    // read as the parser reads it.
    if (reader.close() == RequestReader::State::Complete) {
        const HttpRequest taken = reader.takeRequest();
        if (text.compare(0, taken.text.size(), taken.text) != 0 || !taken.malformed.empty())
            std::abort();
        const HttpRequest again(taken.text);
        if (again.requestLine != taken.requestLine || again.headers != taken.headers ||
            again.body != taken.body || again.query != taken.query)
            std::abort();
    }
    return 0;
}
