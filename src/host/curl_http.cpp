/*
 * Downloads over HTTP without blocking the caller. get queues a transfer and hands back a
 * subscription; poll drives libcurl, collects what has ended and calls the callbacks. The
 * subscription owns the callback and the transfer only watches it, so dropping the subscription
 * cancels the request at the next poll. Callbacks run only inside poll, never inside get.
 */
#include "host/curl_http.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/platform/browser.h"
#include "engine/text/printable.h"

namespace morvane {
namespace {

constexpr const char* PROTOCOLS = "http,https";
constexpr long MAX_REDIRECTS = 5;

}  // namespace

// libcurl keeps the address of a transfer as its write context, so a transfer must not move in
// memory. Being list nodes, they stay put even when spliced into another list.
struct CurlHttp::Transfer {
    Transfer(CURLM* multi, std::size_t maxBytes, std::weak_ptr<Callback> done)
        : multi(multi), maxBytes(maxBytes), done(std::move(done)) {}
    Transfer(const Transfer&) = delete;

    ~Transfer() {
        if (easy) {
            // libcurl wants the easy handle out of the multi handle before it is cleaned up.
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
        }
    }

    bool start(const std::string& url) {
        easy = curl_easy_init();
        if (!easy) {
            return false;
        }
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, PROTOCOLS);
        // Redirects are held to the same schemes as the first address.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, PROTOCOLS);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Without this, ending a transfer waits for a name look-up that is still running.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        return curl_multi_add_handle(multi, easy) == CURLM_OK;
    }

    static std::size_t receive(char* bytes, std::size_t, std::size_t count, void* context) {
        Transfer& transfer = *static_cast<Transfer*>(context);
        // Subtracting cannot wrap, since body never grows past maxBytes, whereas adding the sizes
        // could. With a limit of 100 and 90 bytes held, 10 more fit and 11 end the transfer with
        // CURLE_WRITE_ERROR.
        if (count > transfer.maxBytes - transfer.body.size()) {
            return CURL_WRITEFUNC_ERROR;
        }
        transfer.body.append(bytes, count);
        return count;
    }

    void finish(CURLcode result) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        // Integer division keeps the class of the status: 204 gives 2 and succeeds, 404 gives 4
        // and fails.
        succeeded = result == CURLE_OK && status / 100 == 2;
        ended = true;
        if (!succeeded) {
            const std::string cause = result == CURLE_OK ? "status " + std::to_string(status)
                                      : result == CURLE_WRITE_ERROR ? "too large"
                                                                    : curl_easy_strerror(result);
            sayOnStandardError("a download failed: " + cause);
        }
    }

    CURLM* multi;
    CURL* easy = nullptr;
    std::size_t maxBytes;
    std::weak_ptr<Callback> done;
    std::string body;
    bool ended = false;
    bool succeeded = false;
};

CurlHttp::CurlHttp() = default;

CurlHttp::~CurlHttp() {
    // The transfers detach themselves from multi as they are destroyed, so they must go while it
    // still exists.
    transfers.clear();
    curl_multi_cleanup(multi);
}

Subscription CurlHttp::get(const std::string& url, std::size_t maxBytes, Callback done) {
    // A static local, so libcurl is set up once, at the first request.
    [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (!multi) {
        multi = curl_multi_init();
    }
    auto callback = std::make_shared<Callback>(std::move(done));
    Transfer& transfer = transfers.emplace_back(multi, maxBytes, callback);
    // A request that cannot start still joins the list, already ended, so its caller gets the
    // empty answer from poll like any other failure.
    transfer.ended = !isWebAddress(url) || !transfer.start(url);
    return Subscription(std::move(callback));
}

void CurlHttp::poll() {
    transfers.remove_if([](const Transfer& transfer) { return transfer.done.expired(); });
    if (transfers.empty()) {
        return;
    }

    int remaining = 0;
    curl_multi_perform(multi, &remaining);
    while (const CURLMsg* message = curl_multi_info_read(multi, &remaining)) {
        if (message->msg == CURLMSG_DONE) {
            // The search finds its transfer because a destroyed one has taken its handle out of
            // multi.
            std::ranges::find(transfers, message->easy_handle, &Transfer::easy)
                ->finish(message->data.result);
        }
    }

    // An answer may start or drop requests, so the ended ones leave the list first.
    std::list<Transfer> ended;
    for (auto next = transfers.begin(); next != transfers.end();) {
        // Steps on before the splice, which would carry the iterator over into the other list.
        if (const auto transfer = next++; transfer->ended) {
            ended.splice(ended.end(), transfers, transfer);
        }
    }
    for (Transfer& transfer : ended) {
        // Locked afresh for each answer, as an earlier callback may have dropped this request. The
        // lock also keeps the callback alive while it runs.
        if (const auto done = transfer.done.lock()) {
            (*done)(transfer.succeeded ? std::optional(std::move(transfer.body)) : std::nullopt);
        }
    }
}

bool CurlHttp::isBusy() const {
    // A dropped request still counts until the next poll removes it.
    return !transfers.empty();
}

}  // namespace morvane
