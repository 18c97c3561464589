#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/page_responser.h"

// The pages of resource files (x.rc, and x.conf: the key bindings are a resource file too),
// read and stored with the configured separator between key and value.
class RcResponser : public PageResponser {
  public:
    static const std::vector<std::string> extensions;

    RcResponser(std::string separator, std::string htmlType, std::int32_t port);

  protected:
    std::unique_ptr<PageData> readData(const std::string& dataFile,
                                       const std::string& text) const override;

  private:
    std::string separator;
};
