// A small 3270 host to practise on: it negotiates TN3270E, or plain TN3270 when the terminal refuses
// that, shows a sign-on form with colours, highlighting and a hidden password field, answers what is typed
// and draws a picture with a graphics cursor to point with; a file transfer typed on its command line runs
// with the host's side of IND$FILE. A terminal that names itself a 5250 display gets a 5250 sign-on screen
// instead, and then a form with a field of each kind. It only turns bytes from the terminal into bytes for
// the terminal; the socket is its caller's.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shared/bytes.h"
#include "tests/support/practice_picture.h"
#include "tests/support/practice_transfer.h"

namespace vantro::test {

class PracticeHost {
public:
    // What the host sends as soon as the terminal connects.
    Bytes greet();
    // The host's answer to bytes from the terminal, which may hold part of a message or several.
    Bytes receive(ByteView bytes);
    // The host has said goodbye and wants the connection closed.
    bool finished() const { return finished_; }

    // What the terminal told the host, for tests.
    const std::string& terminalType() const { return terminalType_; }
    const std::string& luName() const { return luName_; }
    bool usesTn3270e() const { return tn3270e_; }
    bool uses5250() const { return tn5250_; }
    // The host's side of file transfers, with the host's files.
    HostTransfer& transfer() { return transfer_; }

private:
    enum class Screen { SignOn, Welcome, FieldForm, Picture };

    void onCommand(Byte verb, Byte option, Bytes& out);
    void onSubnegotiation(ByteView body, Bytes& out);
    void onRecord(ByteView record, Bytes& out);
    void startScreens(Bytes& out);
    void sendScreen(Bytes& out);
    void sendRecord(ByteView record, Bytes& out);
    void answerSignOn(const std::vector<std::pair<int, std::string>>& fields, Byte aid, Bytes& out);
    void answerWelcome(const std::vector<std::pair<int, std::string>>& fields, Byte aid, Bytes& out);
    void answerPicture(std::optional<GinPosition> pointed, Byte aid, Bytes& out);
    void send5250Screen(Bytes& out);
    void on5250Record(ByteView record, Bytes& out);

    // Telnet receive state.
    enum class Receive { Data, Iac, Verb, Subnegotiation, SubnegotiationIac };
    Receive state_ = Receive::Data;
    Byte verb_ = 0;
    Bytes subnegotiation_;
    Bytes record_;

    bool tn3270e_ = false;
    bool tn5250_ = false;
    bool inSession_ = false;
    bool sentTerminalTypeRequest_ = false;
    bool finished_ = false;
    std::string terminalType_;
    std::string luName_;

    Screen screen_ = Screen::SignOn;
    std::string userid_;
    std::string message_;
    HostTransfer transfer_{HostTransfer::Mode::Dft};
};

}  // namespace vantro::test
