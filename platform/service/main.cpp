// The stand-in home-automation service. It prints a line when it is ready, and ends when its
// standard input does.
//
// Clients write while they hold the mutex, so one thread keeps reading the socket while another
// waits for the mutex and applies what was read.
#include "platform/service/commands.h"
#include "platform/service/control.h"
#include "platform/virozuvurad/segment.h"

#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr size_t JOURNAL_LIMIT = 10000; // messages; a long run that never asks keeps only the newest

struct message {
    std::string bytes; // with the header
    int answer_to;     // for a control request, a descriptor that the applier closes
};

// Borrows command::as() to read a header from the front of raw bytes.
template <class Head> Head head_of(std::string_view bytes) { return command{.data = bytes}.as<Head>(); }

// Applies messages in the order they were queued, on a thread of its own. The mutex guards only
// the queue, which the reader fills; the journal and the holding flag belong to the thread in
// run() and need no lock. Code that touches them from elsewhere would break that.
class applier {
  public:
    void enqueue(message received)
    {
        const std::lock_guard guard(mutex);
        queue.push_back(std::move(received));
        arrived.notify_one();
    }

    [[noreturn]] void run()
    {
        for (;;) {
            // The queue's mutex is released again before the message is handled, so the reader can
            // go on queueing while this thread waits for the segment.
            const message next = dequeue();
            if (next.answer_to >= 0)
                answer(next);
            else
                receive(next.bytes);
        }
    }

  private:
    message dequeue()
    {
        std::unique_lock guard(mutex);
        // The condition is tested before sleeping and after each wake-up, so a message queued
        // earlier is not missed.
        arrived.wait(guard, [&] { return !queue.empty(); });
        message next = std::move(queue.front());
        queue.pop_front();
        return next;
    }

    void receive(std::string_view bytes)
    {
        // Recording comes before the test for holding, so messages that arrive during a hold still
        // appear in the journal.
        journal.emplace_back(bytes);
        if (journal.size() > JOURNAL_LIMIT)
            journal.pop_front();

        constexpr size_t FIELDS_START = sizeof(socket_message) + sizeof(command_address);
        // Messages received during a hold are dropped, not applied after CONTROL_RESUME. The
        // length test also protects the substr calls below, which throw when they start past the
        // end.
        if (holding || head_of<socket_message>(bytes).type != SOCKET_MSG_COMMAND || bytes.size() < FIELDS_START)
            return;
        const auto address = head_of<command_address>(bytes.substr(sizeof(socket_message)));
        // Clients share the segment, so the whole command is applied under its lock.
        lock_segment();
        apply({address.id, address.code, bytes.substr(FIELDS_START)});
        unlock_segment();
    }

    void answer(const message &request)
    {
        const uint32_t type = head_of<socket_message>(request.bytes).type;
        // Requests pass through the same queue as commands, so a hold affects exactly the messages
        // queued after it.
        if (type == CONTROL_HOLD || type == CONTROL_RESUME)
            holding = type == CONTROL_HOLD;

        std::string body;
        // Taking the journal empties it; for other requests the body stays empty and the answer is
        // a bare header.
        for (; type == CONTROL_TAKE_JOURNAL && !journal.empty(); journal.pop_front())
            body += journal.front();
        // The header can be made only now, when the length of the body is known.
        const socket_message header{.type = type, .body_length = body.size()};
        body.insert(0, reinterpret_cast<const char *>(&header), sizeof header);
        socket_write_whole(request.answer_to, body.data(), body.size());
        close(request.answer_to);
    }

    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<message> queue;
    std::deque<std::string> journal;
    bool holding = false;
};

// Owns the client connections and cuts their byte streams into messages for the applier. It runs
// on one thread and never waits for the segment lock, so clients that write while holding that
// lock cannot block it.
class reader {
  public:
    reader(int listener, applier &destination) : listener(listener), destination(destination) {}

    void run()
    {
        while (wait_for_input()) {
            read_clients();
            // What was written before a request may have arrived after its connection was read.
            for (auto due = std::move(requests); !due.empty(); due = std::move(requests)) {
                // A moved-from vector has no promised content, so it is emptied before the second
                // read fills it. Requests found in that read wait for another round.
                requests.clear();
                read_clients();
                for (auto &[request, process] : due)
                    pass_on(std::move(request), process);
            }
        }
    }

  private:
    // Pending holds bytes that do not yet form a whole message. Whether a client is a control
    // connection follows from its latest message.
    struct client {
        int descriptor;
        pid_t process;
        bool is_control;
        std::string pending;
    };

    bool wait_for_input()
    {
        // The list is rebuilt for each wait because clients come and go. Any event on standard
        // input, data as well as its end, stops the loop.
        std::vector<pollfd> watched{{STDIN_FILENO, POLLIN}, {listener, POLLIN}};
        for (const client &each : clients)
            watched.push_back({each.descriptor, POLLIN});
        poll(watched.data(), watched.size(), -1);
        return watched[0].revents == 0;
    }

    void read_clients()
    {
        // The listener does not block, so this takes all waiting connections and ends when accept
        // fails.
        for (int accepted; (accepted = accept(listener, nullptr, nullptr)) >= 0;) {
            ucred peer{};
            socklen_t size = sizeof peer;
            // The peer's process id is kept so that CONTROL_DISCONNECT can find the other
            // connections of the same process.
            getsockopt(accepted, SOL_SOCKET, SO_PEERCRED, &peer, &size);
            clients.push_back({accepted, peer.pid});
        }
        close_where([&](client &each) { return !read_all(each); });
    }

    // False once the client has gone.
    bool read_all(client &from)
    {
        char chunk[16384];
        ssize_t size;
        // Messages are taken after every chunk, so those a client completed before it left are
        // still passed on.
        while ((size = recv(from.descriptor, chunk, sizeof chunk, MSG_DONTWAIT)) > 0) {
            from.pending.append(chunk, size);
            take_messages(from);
        }
        // A size of 0 means the client closed its end. An empty socket or an interrupted read
        // keeps the connection.
        return size < 0 && (errno == EAGAIN || errno == EINTR);
    }

    void take_messages(client &from)
    {
        while (from.pending.size() >= sizeof(socket_message)) {
            const auto header = head_of<socket_message>(from.pending);
            // The loop condition keeps this subtraction from going below zero. With a body length
            // of 100 and 60 body bytes received, the message waits for the rest.
            if (from.pending.size() - sizeof header < header.body_length)
                return;
            std::string bytes = from.pending.substr(0, sizeof header + header.body_length);
            from.pending.erase(0, bytes.size());
            from.is_control = header.type >= CONTROL_SETTLE;
            // Commands are queued at once, while requests are held back until the second read. The
            // duplicate descriptor lets the applier answer and close it even if the reader has
            // already closed its own.
            if (from.is_control)
                requests.push_back({{std::move(bytes), dup(from.descriptor)}, from.process});
            else
                destination.enqueue({std::move(bytes), -1});
        }
    }

    void pass_on(message request, pid_t process)
    {
        // Connections are closed before the request is queued, so they are gone when the answer
        // arrives. The asking connection is spared because it is a control connection.
        if (head_of<socket_message>(request.bytes).type == CONTROL_DISCONNECT)
            close_where([&](const client &each) { return each.process == process && !each.is_control; });
        destination.enqueue(std::move(request));
    }

    template <class Test> void close_where(Test done)
    {
        for (auto each = clients.begin(); each != clients.end();) {
            const bool closing = done(*each);
            if (closing)
                close(each->descriptor);
            // Erasing invalidates the iterator, so the loop goes on from the one that erase
            // returns.
            each = closing ? clients.erase(each) : std::next(each);
        }
    }

    int listener;
    applier &destination;
    std::list<client> clients;
    std::vector<std::pair<message, pid_t>> requests;
};

int listen_for_clients()
{
    const sockaddr_un address = service_address();
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    const bool bound = bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    return bound && listen(listener, SOMAXCONN) == 0 ? listener : -1;
}

} // namespace

int main()
{
    // The segment comes first, so no client can connect before it exists.
    const int listener = create_segment() ? listen_for_clients() : -1;
    if (listener < 0) {
        perror(("okuservice: " + run_path("")).c_str());
        return EXIT_FAILURE;
    }
    static auto *commands = new applier; // never destroyed: its thread runs until the process ends
    std::thread([] { commands->run(); }).detach();
    // The line is printed only once the socket is listening, so whoever waits for it can connect
    // at once. The flush is needed because output to a pipe is buffered.
    puts("ready");
    fflush(stdout);

    reader(listener, *commands).run();
    // Ends without running destructors of static objects, which the applier's thread may still be
    // using. Messages still queued are not applied.
    _exit(EXIT_SUCCESS);
}
