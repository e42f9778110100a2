#include "platform/application.h"

#include "platform/screen_thread.h"

#include <QApplication>
#include <QSocketNotifier>

#include <algorithm>
#include <clocale>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <sys/eventfd.h>
#include <unistd.h>

namespace juvor::platform {
namespace {

/// The tasks waiting for the screen's thread. Qt's own queued calls would serve, but ThreadSanitizer cannot
/// see their locks and would report every value that a task carries.
class Mailbox {
public:
    Mailbox() : bell_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    {
        if (bell_ < 0)
            throw std::system_error(errno, std::generic_category(), "eventfd");
    }

    int bell() const { return bell_; }

    void post(std::function<void()> task)
    {
        const std::scoped_lock lock(mutex_);
        tasks_.push_back(std::move(task));
        eventfd_write(bell_, 1);
    }

    void runTasks()
    {
        for (auto& task : takeTasks())
            task();
    }

private:
    std::vector<std::function<void()>> takeTasks()
    {
        const std::scoped_lock lock(mutex_);
        eventfd_t rings = 0;
        eventfd_read(bell_, &rings);
        return std::exchange(tasks_, {});
    }

    const int bell_;
    std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

Mailbox& mailbox()
{
    static Mailbox instance;
    return instance;
}

/// While it lives, the abort with which Qt answers a display that it cannot open becomes a call of
/// `unreachable`.
class DisplayGuard {
public:
    explicit DisplayGuard(void (*unreachable)())
    {
        unreachable_ = unreachable;
        previous_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString&) {
            if (type == QtFatalMsg)
                unreachable_();
        });
    }
    ~DisplayGuard() { qInstallMessageHandler(previous_); }

private:
    static inline void (*unreachable_)() = nullptr;
    QtMessageHandler previous_ = nullptr;
};

std::unique_ptr<QApplication> openDisplay(void (*unreachable)())
{
    static char name[] = "juvor";
    static char* arguments[] = {name, nullptr};
    static int argumentCount = 1;

    const DisplayGuard guard(unreachable);
    auto application = std::make_unique<QApplication>(argumentCount, arguments);
    QApplication::setQuitOnLastWindowClosed(false);

    // Qt has switched to the user's locale, which would put decimal commas into every file.
    std::setlocale(LC_NUMERIC, "C");
    std::setlocale(LC_TIME, "C");
    return application;
}

} // namespace

void postToScreen(std::function<void()> task)
{
    mailbox().post(std::move(task));
}

bool displayIsSet()
{
    return std::ranges::any_of(std::array{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                               [](const char* variable) { return !qEnvironmentVariableIsEmpty(variable); });
}

void runApplication(const std::function<void()>& body, void (*unreachable)())
{
    // Qt takes the first thread that uses it for its main one, and its plugins, destroyed at exit, keep that
    // thread's data: had the thread ended before, they would write into freed memory.
    if (gettid() != getpid())
        throw std::logic_error("the screen needs the first thread of the process");

    const auto application = openDisplay(unreachable);
    QSocketNotifier bell(mailbox().bell(), QSocketNotifier::Read);
    QObject::connect(&bell, &QSocketNotifier::activated, [] { mailbox().runTasks(); });

    const std::jthread thread([&body] {
        body();
        postToScreen([] { QCoreApplication::exit(); });
    });
    QApplication::exec();
}

} // namespace juvor::platform
