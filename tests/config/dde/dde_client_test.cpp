/*
 * Runs the DDE client against a small DDEML server that lives in the same thread. While a client
 * call waits for its answer, the messages it dispatches reach the server's callback, which replies
 * or notes what it was sent. The tests then compare the client's result with what the server
 * noted. A conversation needs the client initialized and the server's name registered first, and
 * each test uninitializes the client at its end.
 */
#include "config/dde/dde_client.h"

#include <gmock/gmock.h>

#include <dde.h>
#include <ddeml.h>
#include <chrono>

#include "shared/text.h"

namespace vantro {
namespace {

using testing::Optional;

// A server in this thread: DDEML dispatches its messages while the client waits.
struct TestServer {
    // A DDEML callback gets no pointer to an object, so the instance and the received texts are
    // static.
    static inline DWORD instance = 0;
    static inline std::string poked;
    static inline std::string executed;

    static HDDEDATA CALLBACK Callback(UINT type, UINT, HCONV, HSZ, HSZ item, HDDEDATA data, ULONG_PTR,
                                      ULONG_PTR) {
        char name[64] = {};
        // The item arrives as a string handle; transactions without one, such as an execute, leave
        // the name empty.
        if (item) DdeQueryStringA(instance, item, name, sizeof name, CP_WINANSI);
        switch (type) {
            // Any topic asked of this service is accepted.
            case XTYP_CONNECT: return reinterpret_cast<HDDEDATA>(TRUE);
            case XTYP_REQUEST: {
                // CBR_BLOCK holds the transaction back until callbacks are enabled again, which
                // nothing here does, so the client's wait has to run out.
                if (std::string_view(name) == "Slow") return CBR_BLOCK;
                const char reply[] = "a longer value";
                // The size counts the closing zero: 15 bytes for 14 characters.
                return DdeCreateDataHandle(instance, reinterpret_cast<LPBYTE>(const_cast<char*>(reply)),
                                           sizeof reply, 0, item, CF_TEXT, 0);
            }
            case XTYP_POKE:
            case XTYP_EXECUTE: {
                // The first call, without a buffer, gives the size, and the second copies the
                // data.
                std::string text(DdeGetData(data, nullptr, 0, 0), '\0');
                DdeGetData(data, reinterpret_cast<LPBYTE>(text.data()), static_cast<DWORD>(text.size()), 0);
                (type == XTYP_POKE ? poked : executed) = text.substr(0, text.find('\0'));
                return reinterpret_cast<HDDEDATA>(DDE_FACK);
            }
            default: return nullptr;
        }
    }

    TestServer() {
        DdeInitializeA(&instance, Callback, APPCLASS_STANDARD, 0);
        service = DdeCreateStringHandleA(instance, "CLIENTTEST", CP_WINANSI);
        DdeNameService(instance, service, nullptr, DNS_REGISTER);
    }
    ~TestServer() {
        // Undone in reverse order, because the string handle belongs to the instance and must be
        // freed while that still exists.
        DdeNameService(instance, service, nullptr, DNS_UNREGISTER);
        DdeFreeStringHandle(instance, service);
        DdeUninitialize(instance);
    }
    HSZ service = nullptr;
};

// Wine's server follows each answer with a second acknowledgement, which its client would take for the
// answer to the next transaction; Windows sends none.
template <class Result>
Result Then(Result result) {
    // The argument is evaluated before the call, so the transaction is over when this runs. The
    // filter takes acknowledgements alone and leaves other messages in the queue.
    MSG message;
    while (PeekMessage(&message, nullptr, WM_DDE_ACK, WM_DDE_ACK, PM_REMOVE)) DispatchMessage(&message);
    return result;
}

TEST(DdeClient, WithoutAConversationNothingIsSent) {
    ASSERT_TRUE(DdeClientInitialize(GetModuleHandle(nullptr)));
    EXPECT_EQ(DdeClientRequest("Item", 100), std::nullopt);
    EXPECT_FALSE(DdeClientPoke("Item", AsBytes(std::string_view("x"))));
    EXPECT_FALSE(DdeClientExecute("[Open]"));
    // Disconnecting with no conversation open counts as success.
    EXPECT_TRUE(DdeClientDisconnect());
    EXPECT_FALSE(DdeClientConnect("NOSUCHSERVICE", "System"));
    EXPECT_EQ(DdeClientRequest("Item", 100), std::nullopt);
    DdeClientUninitialize();
}

TEST(DdeClient, RequestsPokesAndExecutesReachTheServer) {
    // Declared first, so the server is still there until the client has been uninitialized.
    TestServer server;
    ASSERT_TRUE(DdeClientInitialize(GetModuleHandle(nullptr)));
    ASSERT_TRUE(DdeClientConnect("CLIENTTEST", "Topic"));
    EXPECT_THAT(Then(DdeClientRequest("Item", 100)), Optional(std::string("a longer value")));
    // The limit of 8 cuts "a longer value" after its eighth character and does not fail the
    // request.
    EXPECT_THAT(Then(DdeClientRequest("Item", 8)), Optional(std::string("a longer")));
    EXPECT_TRUE(Then(DdeClientPoke("Item", AsBytes(std::string_view("poked text")))));
    EXPECT_EQ(TestServer::poked, "poked text");
    EXPECT_TRUE(Then(DdeClientExecute("[CreateGroup(Vantro)]")));
    EXPECT_EQ(TestServer::executed, "[CreateGroup(Vantro)]");

    // A server that keeps the answer back lets the request fail after a second.
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Then(DdeClientRequest("Slow", 100)), std::nullopt);
    // The bound lies a little under the second, so that coarse timing does not fail the test.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(900));
    EXPECT_TRUE(DdeClientDisconnect());
    EXPECT_EQ(Then(DdeClientRequest("Item", 100)), std::nullopt);
    DdeClientUninitialize();
}

}  // namespace
}  // namespace vantro
