// HTTP through libcurl's multi interface, polled between frames.
#pragma once

#include <list>

#include "engine/platform/http.h"

namespace morvane {

/// Why a transfer failed goes to standard error.
class CurlHttp : public Http {
public:
    CurlHttp();
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;
    ~CurlHttp() override;

    Subscription get(const std::string& url, std::size_t maxBytes, Callback done) override;

    /// Moves the transfers on without waiting, and answers those that have ended.
    void poll();
    bool isBusy() const;

private:
    struct Transfer;

    void* multi = nullptr;  // made for the first request
    std::list<Transfer> transfers;
};

}  // namespace morvane
