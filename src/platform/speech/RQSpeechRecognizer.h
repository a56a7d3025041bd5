#pragma once

#include <QString>
#include <functional>
#include <memory>

// Dictation: a recogniser for one locale that listens to the microphone and hands back what it
// heard so far. Linux offers no recogniser the application can use, so the one made here is
// never available and starts nothing; a machine with a recogniser (or a test) installs a
// factory that makes its own. Results and availability changes arrive on the GUI thread.
class RQSpeechRecognizer
{
public:
    // The best transcription so far, and whether it is the last one of the task.
    using ResultHandler = std::function<void(const QString &text, bool isFinal)>;
    using FailureHandler = std::function<void(const QString &message)>;
    using Factory = std::function<std::unique_ptr<RQSpeechRecognizer>(const QString &locale)>;

    explicit RQSpeechRecognizer(const QString &locale) : m_locale(locale) {}
    virtual ~RQSpeechRecognizer() = default;
    RQSpeechRecognizer(const RQSpeechRecognizer &) = delete;
    RQSpeechRecognizer &operator=(const RQSpeechRecognizer &) = delete;

    // A recogniser for the locale ("zh_CN") from the installed factory.
    static std::unique_ptr<RQSpeechRecognizer> make(const QString &locale);
    // Replaces the factory; none puts back the platform's (never available).
    static void setFactory(Factory factory);

    QString locale() const { return m_locale; }
    virtual bool isAvailable() const { return false; }
    // Starts listening; false when no task could start (nothing is called then).
    virtual bool startRecognition(ResultHandler result, FailureHandler failed);
    // Stops feeding audio; the final result (or a failure) ends the task.
    virtual void endAudio() {}
    // Drops a running task without a result.
    virtual void cancel() {}
    // Whether the microphone is being listened to.
    virtual bool isRunning() const { return false; }

    // Told when the recogniser becomes available or stops being so.
    void setAvailabilityDidChange(std::function<void(bool available)> handler) { m_availabilityDidChange = std::move(handler); }

protected:
    void availabilityDidChange(bool available)
    {
        if (m_availabilityDidChange)
            m_availabilityDidChange(available);
    }

private:
    QString m_locale;
    std::function<void(bool)> m_availabilityDidChange;
};
