/*
 * Returns a copy of the ready-made 500 response without looking at the request.
 */
#include "server/final_responser.h"

#include "server/typical_responses.h"

std::optional<HttpResponse> FinalResponser::respond(HttpRequest&) {
    return TypicalResponses::instance().internalServerError;
}
