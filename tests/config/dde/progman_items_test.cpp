// Program Manager items reach a Program Manager of the test's own, as exact command texts.
#include "config/dde/progman_items.h"

#include <gmock/gmock.h>

#include <dde.h>
#include <ddeml.h>

#include "engine/session_table.h"
#include "shared/win32/files.h"

namespace vantro {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Optional;

// A server in this thread, which DDEML runs while the client waits: it knows two groups and keeps every
// execute it takes.
struct TestProgman {
    static inline DWORD instance = 0;
    static inline std::vector<std::string> executed;

    static HDDEDATA CALLBACK Callback(UINT type, UINT, HCONV, HSZ, HSZ item, HDDEDATA data, ULONG_PTR,
                                      ULONG_PTR) {
        char name[64] = {};
        if (item) DdeQueryStringA(instance, item, name, sizeof name, CP_WINANSI);
        switch (type) {
            case XTYP_CONNECT: return reinterpret_cast<HDDEDATA>(TRUE);
            case XTYP_REQUEST: {
                std::string reply;
                if (std::string_view(name) == "PROGMAN") reply = "Accessories\r\nVANTRO\r\n";
                if (std::string_view(name) == "VANTRO") reply = "\"VANTRO\",,1\r\n";
                if (reply.empty()) return nullptr;
                return DdeCreateDataHandle(instance, reinterpret_cast<LPBYTE>(reply.data()),
                                           static_cast<DWORD>(reply.size() + 1), 0, item, CF_TEXT, 0);
            }
            case XTYP_EXECUTE: {
                std::string text(DdeGetData(data, nullptr, 0, 0), '\0');
                DdeGetData(data, reinterpret_cast<LPBYTE>(text.data()), static_cast<DWORD>(text.size()), 0);
                executed.push_back(text.substr(0, text.find('\0')));
                return reinterpret_cast<HDDEDATA>(DDE_FACK);
            }
            default: return nullptr;
        }
    }

    TestProgman() {
        executed.clear();
        DdeInitializeA(&instance, Callback, APPCLASS_STANDARD, 0);
        service = DdeCreateStringHandleA(instance, "TESTPROGMAN", CP_WINANSI);
        DdeNameService(instance, service, nullptr, DNS_REGISTER);
    }
    ~TestProgman() {
        DdeNameService(instance, service, nullptr, DNS_UNREGISTER);
        DdeFreeStringHandle(instance, service);
        DdeUninitialize(instance);
    }
    // What is still on its way, as Wine's second acknowledgements are.
    static void Settle() {
        MSG message;
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
    }
    HSZ service = nullptr;
};

TEST(ProgmanItems, AnItemGoesIntoANewGroupOrIntoTheGroupThatIsThere) {
    TestProgman progman;
    EXPECT_THAT(ProgmanGroupNames("TESTPROGMAN"), ElementsAre("Accessories", "VANTRO"));
    TestProgman::Settle();

    Session& session = *NewSessionControlBlock();
    session.profile.type = SessionType::Terminal3270;
    const std::string launcher = ProgramFolder() + "RUN3270.EXE";
    const std::string item = launcher.find(' ') == std::string::npos
                                 ? "[AddItem(\"" + launcher + " -A -P PAYROLL\",\"PAYROLL\",,)]"
                                 : "[AddItem(\"" + launcher + "\" -A -P PAYROLL,\"PAYROLL\",,)]";
    EXPECT_TRUE(ProgmanAddProfileItem(session, "PAYROLL", "Host Sessions", "TESTPROGMAN"));
    TestProgman::Settle();
    EXPECT_THAT(TestProgman::executed, ElementsAre("[CreateGroup(\"Host Sessions\")]", item));

    TestProgman::executed.clear();
    EXPECT_TRUE(ProgmanAddProfileItem(session, "PAYROLL", "VANTRO", "TESTPROGMAN"));
    TestProgman::Settle();
    EXPECT_THAT(TestProgman::executed,
                ElementsAre("[ShowGroup(\"VANTRO\",6)]", "[ShowGroup(\"VANTRO\",1)]", item));

    // A name that would close its text or add a command sends nothing.
    TestProgman::executed.clear();
    EXPECT_FALSE(ProgmanAddProfileItem(session, "A\",,)][Delete(x)", "VANTRO", "TESTPROGMAN"));
    TestProgman::Settle();
    EXPECT_THAT(TestProgman::executed, IsEmpty());
    FreeSessionControlBlock(session);
}

TEST(ProgmanItems, NamesThatWouldChangeTheCommandAreRefused) {
    EXPECT_THAT(ProgmanItemCommands("C:\\Program Files\\VANTRO\\RUN5250.EXE", "ORDERS", "Host (old)", false),
                Optional(ElementsAre("[CreateGroup(\"Host (old)\")]",
                                     "[AddItem(\"C:\\Program Files\\VANTRO\\RUN5250.EXE\" -A -P "
                                     "ORDERS,\"ORDERS\",,)]")));
    struct Names {
        const char* profile;
        const char* group;
    };
    const Names refused[] = {
        {"A\"B", "G"}, {"A B", "G"}, {"A,B", "G"},  {"A)", "G"}, {"A]", "G"},
        {"", "G"},     {"A\r", "G"}, {"A", "G\"x"}, {"A", "G]"}, {"A", ""},
    };
    for (const Names& each : refused) {
        EXPECT_EQ(ProgmanItemCommands("C:\\VANTRO\\RUN3270.EXE", each.profile, each.group, true),
                  std::nullopt)
            << each.profile << " " << each.group;
    }
}

TEST(ProgmanItems, WithoutProgramManagerNothingHappens) {
    EXPECT_THAT(ProgmanGroupNames("NOPROGMAN"), IsEmpty());
    Session& session = *NewSessionControlBlock();
    EXPECT_FALSE(ProgmanAddProfileItem(session, "PAYROLL", "VANTRO", "NOPROGMAN"));
    FreeSessionControlBlock(session);
}

}  // namespace
}  // namespace vantro
