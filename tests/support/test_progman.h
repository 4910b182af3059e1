// A Program Manager of the test's own: a DDE server on a thread of its own that knows some groups and
// keeps every execute it takes, so that tests see the exact command texts that a program sends.
#pragma once

#include <windows.h>
// After the line above.
#include <dde.h>
#include <ddeml.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vantro::test {

// The constructor returns once the server thread has tried to register its name, and the
// destructor ends that thread. The DDE callback finds its object through one static pointer, so
// only one instance may live at a time.
class TestProgman {
public:
    // The groups, each ended by a line break, are the answer to the items "Groups" and "PROGMAN"; a group's
    // own name gives a line that describes it.
    explicit TestProgman(std::string service, std::string groups = "Accessories\r\nVANTRO\r\n")
        : service_(std::move(service)), groups_(std::move(groups)) {
        // Set before the thread starts, since a callback may come as soon as the name is
        // registered.
        current_ = this;
        thread_ = std::thread([this] { serve(); });
        while (!ready_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~TestProgman() {
        // WM_QUIT makes GetMessage return 0, so serve() leaves its loop and unregisters on its own
        // thread. The pointer is cleared only after the join, as callbacks may still run until
        // then.
        PostThreadMessage(threadId_, WM_QUIT, 0, 0);
        thread_.join();
        current_ = nullptr;
    }
    TestProgman(const TestProgman&) = delete;
    TestProgman& operator=(const TestProgman&) = delete;

    // The constructor returns even when registration failed, so a test has to ask here.
    bool registered() const { return registered_; }
    // Gives a copy made under the lock, because the server thread may append meanwhile.
    std::vector<std::string> executed() const {
        const std::lock_guard lock(mutex_);
        return executed_;
    }
    void clearExecuted() {
        const std::lock_guard lock(mutex_);
        executed_.clear();
    }

private:
    void serve() {
        threadId_ = GetCurrentThreadId();
        MSG message;
        // Makes the system create this thread's message queue before ready_ is set. Without a
        // queue the destructor's WM_QUIT could not be posted, and the join would wait forever.
        PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
        DdeInitializeA(&instance_, Callback, APPCLASS_STANDARD | CBF_SKIP_REGISTRATIONS, 0);
        const HSZ name = DdeCreateStringHandleA(instance_, service_.c_str(), CP_WINANSI);
        registered_ = DdeNameService(instance_, name, nullptr, DNS_REGISTER) != nullptr;
        // Comes after registered_ is stored, so the constructor's caller sees the final result.
        ready_ = true;
        while (GetMessage(&message, nullptr, 0, 0) > 0) DispatchMessage(&message);
        DdeNameService(instance_, name, nullptr, DNS_UNREGISTER);
        DdeFreeStringHandle(instance_, name);
        DdeUninitialize(instance_);
    }

    static HDDEDATA CALLBACK Callback(UINT type, UINT, HCONV, HSZ topic, HSZ item, HDDEDATA data, ULONG_PTR,
                                      ULONG_PTR) {
        TestProgman& self = *current_;
        char name[64] = {};
        switch (type) {
            case XTYP_CONNECT:
                DdeQueryStringA(self.instance_, topic, name, sizeof name, CP_WINANSI);
                // A nonzero result accepts the conversation. The topic must equal the service
                // name, case included.
                return reinterpret_cast<HDDEDATA>(static_cast<ULONG_PTR>(self.service_ == name));
            case XTYP_REQUEST: {
                DdeQueryStringA(self.instance_, item, name, sizeof name, CP_WINANSI);
                std::string reply;
                if (std::string_view(name) == "Groups" || std::string_view(name) == "PROGMAN") {
                    reply = self.groups_;
                } else if (self.groups_.find(std::string(name) + "\r\n") != std::string::npos) {
                    // With the default groups, the item "VANTRO" is found as "VANTRO\r\n" and
                    // answered with "VANTRO" in quotes, then ,,1 and a line break.
                    reply = "\"" + std::string(name) + "\",,1\r\n";
                } else {
                    return nullptr;
                }
                // The extra byte sends the terminating null that CF_TEXT needs.
                return DdeCreateDataHandle(self.instance_, reinterpret_cast<LPBYTE>(reply.data()),
                                           static_cast<DWORD>(reply.size() + 1), 0, item, CF_TEXT, 0);
            }
            case XTYP_EXECUTE: {
                // Without a buffer, DdeGetData gives only the size; the second call copies the
                // data.
                std::string text(DdeGetData(data, nullptr, 0, 0), '\0');
                DdeGetData(data, reinterpret_cast<LPBYTE>(text.data()), static_cast<DWORD>(text.size()), 0);
                const std::lock_guard lock(self.mutex_);
                // Cut at the first null, so that tests compare the bare command text.
                self.executed_.push_back(text.substr(0, text.find('\0')));
                return reinterpret_cast<HDDEDATA>(DDE_FACK);
            }
            default: return nullptr;
        }
    }

    static inline TestProgman* current_ = nullptr;
    std::string service_;
    std::string groups_;
    std::thread thread_;
    std::atomic<DWORD> threadId_ = 0;
    std::atomic<bool> ready_ = false;
    std::atomic<bool> registered_ = false;
    DWORD instance_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> executed_;
};

}  // namespace vantro::test
