/*
 * Fills a response's template from the page's data file, which must already be loaded into
 * `page.data`. Both lookups give "" for a missing key; only the first also logs a warning.
 */
#include "server/page_context.h"

#include "common/log.h"
#include "server/page_template.h"

bool fillPageFrom(const PageContext& page, HttpResponse& response) {
    const PageData& data = *page.data;
    return fillPage(
        response,
        [&](const std::string& key) {
            const std::optional<std::string> value = data.valueOf(key);
            if (!value) {
                logWarn(page.paths.dataFile + ": " + key + " not found");
            }
            return value.value_or("");
        },
        [&](const std::string& key) { return data.valueOf(key).value_or(""); }, page.saves);
}
