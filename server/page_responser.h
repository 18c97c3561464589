#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "server/page_context.h"
#include "server/responser.h"

// What the two page responders share. For the address of a page's data file (x.rc) or of its
// template (x.rc.html), on this server, it reads the two files once into the request's page
// context, stores the form's "set;KEY" fields (at the data file's address only), and answers
// with the template as a page of the media type configured for "html", which the page's filter
// then fills in from the same context. A missing file gets 404; one that is no regular file, is
// too large or cannot be read as its kind, 500.
class PageResponser : public Responser {
  public:
    std::optional<HttpResponse> respond(HttpRequest& request) override;

  protected:
    PageResponser(PageKind kind, std::vector<std::string> extensions, std::string htmlType,
                  std::int32_t port);
    // The data file's values, read from its text; raises on a text its kind cannot read.
    virtual std::unique_ptr<PageData> readData(const std::string& dataFile,
                                               const std::string& text) const = 0;

  private:
    PageKind kind;
    std::vector<std::string> extensions;
    std::string htmlType;
    std::int32_t port;
};
