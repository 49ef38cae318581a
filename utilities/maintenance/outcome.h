#pragma once
// What a maintenance operation came to. The operation itself only says what happened; the
// window turns that into its boxes, the command line into its exit status and its lines.
#include <QString>
#include <cstdint>

namespace platform {
class RuntimeError;
}

namespace utilities {

struct Outcome {
    enum class Kind {
        Done,       // the operation did what it was asked
        Cancelled,  // the user said no, or closed the dialog
        Refused,    // the engine or the file system would not let it begin: nothing changed
        Failed,     // it began and met an error; the database is as it was
    };

    Kind kind = Kind::Done;
    // For Refused and Failed: the engine's or the file system's error.
    std::int32_t error = 0;
    QString description;

    static Outcome done() { return {}; }
    static Outcome cancelled() { return {Kind::Cancelled, 0, {}}; }
    // Refused or Failed, by what the error says about where it stopped.
    static Outcome of(const platform::RuntimeError& e);

    bool isDone() const { return kind == Kind::Done; }
};

}  // namespace utilities
