#include "RQSpeechRecognizer.h"

namespace {

RQSpeechRecognizer::Factory &speechRecognizerFactory()
{
    static RQSpeechRecognizer::Factory factory;
    return factory;
}

} // namespace

std::unique_ptr<RQSpeechRecognizer> RQSpeechRecognizer::make(const QString &locale)
{
    if (const Factory &factory = speechRecognizerFactory()) {
        if (std::unique_ptr<RQSpeechRecognizer> made = factory(locale))
            return made;
    }
    return std::make_unique<RQSpeechRecognizer>(locale);
}

void RQSpeechRecognizer::setFactory(Factory factory)
{
    speechRecognizerFactory() = std::move(factory);
}

bool RQSpeechRecognizer::startRecognition(ResultHandler, FailureHandler)
{
    return false;
}
