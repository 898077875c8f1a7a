// SPDX-License-Identifier: GPL-3.0-or-later
// A desktop's session manager, as small as a test needs: it speaks X session management (XSMP,
// through libSM) to the programs it is given, as GNOME's, KDE's or xsm do when the user logs
// out. It listens on a local socket and prints, first, the line "SESSION_MANAGER=<address>",
// which a program finds it by. Then it reads commands, one a line, from its input:
//
//   logout        asks every program to save itself before the session ends, letting it ask
//                 the user (SaveYourself: global and local, shutdown, any interaction)
//   forced-logout the same, letting no program ask anything (no interaction)
//
// and prints what happens, one line each: "registered", "interaction asked",
// "interaction done", "interaction done, logout cancelled", "saved" or "not saved", and then
// "logout cancelled" (it tells the programs the session goes on) or "die" (it tells them to
// end); "closed" when a program closed its connection. It ends at the end of its input.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Client {
    SmsConn connection = nullptr;
    bool cancelled = false; // the user kept the session going, in this logout
};

std::vector<Client> clients;
std::vector<IceConn> iceConnections;

void say(const char *line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

Client *clientOf(SmsConn connection) {
    for (Client &client : clients) {
        if (client.connection == connection)
            return &client;
    }
    return nullptr;
}

Status registerClient(SmsConn connection, SmPointer, char *previousId) {
    std::free(previousId);
    char *id = SmsGenerateClientID(connection);
    const Status status = SmsRegisterClientReply(connection, id);
    std::free(id);
    say("registered");
    return status;
}

void interactRequest(SmsConn connection, SmPointer, int) {
    say("interaction asked");
    SmsInteract(connection);
}

void interactDone(SmsConn connection, SmPointer, Bool cancelShutdown) {
    if (Client *client = clientOf(connection))
        client->cancelled = cancelShutdown;
    say(cancelShutdown ? "interaction done, logout cancelled" : "interaction done");
}

void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

void saveYourselfPhase2Request(SmsConn connection, SmPointer) {
    SmsSaveYourselfPhase2(connection);
}

void saveYourselfDone(SmsConn connection, SmPointer, Bool success) {
    say(success ? "saved" : "not saved");
    Client *client = clientOf(connection);
    if (client && client->cancelled) {
        client->cancelled = false;
        say("logout cancelled");
        SmsShutdownCancelled(connection);
    } else {
        say("die");
        SmsDie(connection);
    }
}

void closeConnection(SmsConn connection, SmPointer, int count, char **reasons) {
    SmFreeReasons(count, reasons);
    clients.erase(std::remove_if(clients.begin(), clients.end(),
                                 [&](const Client &c) { return c.connection == connection; }),
                  clients.end());
    SmsCleanUp(connection);
    say("closed");
}

void setProperties(SmsConn, SmPointer, int count, SmProp **properties) {
    for (int i = 0; i < count; ++i)
        SmFreeProperty(properties[i]);
    std::free(properties);
}

void deleteProperties(SmsConn, SmPointer, int count, char **names) {
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

void getProperties(SmsConn connection, SmPointer) {
    SmsReturnProperties(connection, 0, nullptr);
}

Status newClient(SmsConn connection, SmPointer, unsigned long *mask, SmsCallbacks *callbacks,
                 char **) {
    clients.push_back({connection});
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
            SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
            SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    callbacks->register_client.callback = registerClient;
    callbacks->interact_request.callback = interactRequest;
    callbacks->interact_done.callback = interactDone;
    callbacks->save_yourself_request.callback = saveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = saveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = saveYourselfDone;
    callbacks->close_connection.callback = closeConnection;
    callbacks->set_properties.callback = setProperties;
    callbacks->delete_properties.callback = deleteProperties;
    callbacks->get_properties.callback = getProperties;
    return 1;
}

// Programs of this user on this machine only, reached through the local socket alone: no
// authentication to set up.
Bool trustLocalClients(char *) {
    return True;
}

void dropConnection(IceConn ice) {
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    iceConnections.erase(std::remove(iceConnections.begin(), iceConnections.end(), ice),
                         iceConnections.end());
}

void acceptFrom(IceListenObj listener) {
    IceAcceptStatus accepted;
    IceConn ice = IceAcceptConnection(listener, &accepted);
    if (!ice || accepted != IceAcceptSuccess)
        return;
    // The connection's own setup comes first, message by message.
    IceConnectStatus status;
    while ((status = IceConnectionStatus(ice)) == IceConnectPending) {
        if (IceProcessMessages(ice, nullptr, nullptr) == IceProcessMessagesIOError)
            break;
    }
    if (status == IceConnectAccepted)
        iceConnections.push_back(ice);
    else
        IceCloseConnection(ice);
}

void logout(int interactStyle) {
    for (const Client &client : clients)
        SmsSaveYourself(client.connection, SmSaveBoth, True, interactStyle, False);
}

// A connection that breaks, as when a program ends, is closed; libICE's own handler would end
// the session manager with it.
void ignoreBrokenConnection(IceConn) {}

} // namespace

int main() {
    IceSetIOErrorHandler(ignoreBrokenConnection);
    char error[256] = "";
    if (!SmsInitialize("penjualan-kendaraan tests", "1.0", newClient, nullptr, trustLocalClients,
                       sizeof error, error)) {
        std::fprintf(stderr, "session_manager: %s\n", error);
        return 1;
    }
    int count = 0;
    IceListenObj *listeners = nullptr;
    if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "session_manager: %s\n", error);
        return 1;
    }
    std::vector<IceListenObj> local;
    for (int i = 0; i < count; ++i) {
        char *address = IceGetListenConnectionString(listeners[i]);
        if (std::strncmp(address, "local/", 6) == 0) {
            IceSetHostBasedAuthProc(listeners[i], trustLocalClients);
            local.push_back(listeners[i]);
        }
        std::free(address);
    }
    if (local.empty()) {
        std::fprintf(stderr, "session_manager: no local socket to listen on\n");
        return 1;
    }
    char *addresses = IceComposeNetworkIdList(static_cast<int>(local.size()), local.data());
    std::printf("SESSION_MANAGER=%s\n", addresses);
    std::fflush(stdout);
    std::free(addresses);

    std::string command;
    for (;;) {
        std::vector<pollfd> watched{{STDIN_FILENO, POLLIN, 0}};
        for (IceListenObj listener : local)
            watched.push_back({IceGetListenConnectionNumber(listener), POLLIN, 0});
        for (IceConn ice : iceConnections)
            watched.push_back({IceConnectionNumber(ice), POLLIN, 0});
        if (poll(watched.data(), watched.size(), -1) < 0)
            continue;
        std::size_t at = 1;
        for (IceListenObj listener : local) {
            if (watched[at++].revents & POLLIN)
                acceptFrom(listener);
        }
        const std::vector<IceConn> open = iceConnections;
        for (IceConn ice : open) {
            if (at < watched.size() && (watched[at++].revents & (POLLIN | POLLHUP | POLLERR))) {
                if (IceProcessMessages(ice, nullptr, nullptr) == IceProcessMessagesIOError)
                    dropConnection(ice);
            }
        }
        if (watched[0].revents & (POLLIN | POLLHUP)) {
            char buffer[256];
            const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
            if (got <= 0)
                break;
            command.append(buffer, static_cast<std::size_t>(got));
            std::size_t end;
            while ((end = command.find('\n')) != std::string::npos) {
                const std::string line = command.substr(0, end);
                command.erase(0, end + 1);
                if (line == "logout")
                    logout(SmInteractStyleAny);
                else if (line == "forced-logout")
                    logout(SmInteractStyleNone);
                else
                    std::fprintf(stderr, "session_manager: no command %s\n", line.c_str());
            }
        }
    }
    IceFreeListenObjs(count, listeners);
    return 0;
}
