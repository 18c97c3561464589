#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "server/open_file_cache.h"
#include "server/responser.h"

// Serves an existing file with the media type configured for its extension. A larger file
// is not read: the answer's body is the open file, which the connection sends straight to
// the socket (a filter that edits it reads it first).
class NormalResponser : public Responser {
  public:
    static constexpr std::size_t readUpTo = std::size_t{64} * 1024;

    NormalResponser(std::map<std::string, std::string> contentTypes, std::int32_t port);
    std::optional<HttpResponse> respond(HttpRequest& request) override;

    // The media type configured for a file name's extension; "text/plain" when none is.
    static std::string mediaTypeOf(const std::map<std::string, std::string>& contentTypes,
                                   const std::string& extension);

  private:
    std::map<std::string, std::string> contentTypes;
    std::int32_t port;
    OpenFileCache files;
};
