/*
 * Passes requests without an Rc page on untouched; for the rest, fillPageFrom's result is
 * returned.
 */
#include "server/rc_filter.h"

#include "server/page_context.h"

bool RcFilter::filter(const HttpRequest& request, HttpResponse& response) {
    const PageContext* page = request.page.get();
    return !page || page->kind != PageKind::Rc || fillPageFrom(*page, response);
}
