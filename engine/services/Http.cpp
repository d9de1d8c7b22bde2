/*
 * Builds a request that is finished from the start, so a refusal reads like any other failed
 * answer.
 */
#include "engine/services/Http.h"

namespace kd {

std::shared_ptr<HttpRequest> failedRequest(std::string why) {
    auto r = std::make_shared<HttpRequest>();
    HttpResult res;
    res.networkError = true;
    res.error = std::move(why);
    r->finish(std::move(res));
    return r;
}

}  // namespace kd
