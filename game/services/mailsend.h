#pragma once
// mailsend: the support mail. Composes a mailto link with the device facts in its body and
// opens it with the system's mail handler.
#include "engine/scene/behaviour.h"

#include <string>

namespace bm {
struct DeviceFacts;
} // namespace bm

namespace bm::game {

class mailsend : public Behaviour {
public:
    static constexpr const char* kClass = "mailsend";
    static void bind(ClassBuilder<mailsend>& b);
    static constexpr const char* kSubject = "ゲームに関する質問・ご意見";
    void SendMail();
    // The whole link for a support address and a device.
    std::string mailUrl(const std::string& address, const DeviceFacts& d) const;

    std::string NewLineString = "\n";
};

} // namespace bm::game
