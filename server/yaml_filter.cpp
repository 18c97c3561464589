/*
 * Fills in the response for Yaml pages; other requests return true with it untouched.
 */
#include "server/yaml_filter.h"

#include "server/page_context.h"

bool YamlFilter::filter(const HttpRequest& request, HttpResponse& response) {
    const PageContext* page = request.page.get();
    return !page || page->kind != PageKind::Yaml || fillPageFrom(*page, response);
}
