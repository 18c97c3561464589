#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "server/open_file_cache.h"
#include "server/responser.h"

// Serves an existing file with the media type configured for its extension.
class NormalResponser : public Responser {
  public:
    NormalResponser(std::map<std::string, std::string> contentTypes, std::int32_t port);
    std::optional<HttpResponse> respond(HttpRequest& request) override;

  private:
    std::string mediaType(const std::string& extension) const;

    std::map<std::string, std::string> contentTypes_;
    std::int32_t port_;
    OpenFileCache files_;
};
