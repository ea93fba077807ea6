#pragma once

// A hook of the start-up benchmark (bench/StartUpBench.cpp): with ORRELIS_EXIT_AFTER_FIRST_PAINT in the
// environment, the program prints the monotonic clock in nanoseconds as soon as `window` has painted
// itself for the first time and the picture has gone to the window system, and then quits as after its
// last window closed. The benchmark's hello-world window uses the same hook, so that both are timed to
// the same moment.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace orrelis {

class ExitAfterFirstPaint : public QObject {
public:
    static void WatchIfAsked(QWidget& window) {
        if (qEnvironmentVariableIsSet("ORRELIS_EXIT_AFTER_FIRST_PAINT"))
            window.installEventFilter(new ExitAfterFirstPaint(&window));
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // Queued behind the paint, so that the picture is flushed to the window system first.
            QTimer::singleShot(0, [] {
                timespec now{};
                ::clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    explicit ExitAfterFirstPaint(QObject* parent) : QObject(parent) {}
    bool painted_ = false;
};

} // namespace orrelis
