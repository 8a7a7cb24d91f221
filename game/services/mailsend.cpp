/*
 * Builds a mailto link from the support address, a fixed subject and the device facts, and opens
 * it.
 */
#include "game/services/mailsend.h"

#include "engine/runtime/engine.h"
#include "engine/services/http_encoding.h"

namespace bm::game {

std::string mailsend::mailUrl(const std::string& address, const DeviceFacts& d) const {
    const std::string& nl = NewLineString;
    // The leading breaks leave the player room to write above the facts.
    std::string body = nl + nl + "以下はこのままお送りくださいませ" + nl + nl + nl + "Brackenmoor" +
                       nl;
    body += "Device:" + d.model + nl;
    body += "OS:" + d.operatingSystem + nl;
    body += "Ver:" + d.appVersion + nl;
    body += "Language:" + d.languageName + nl;
    // Escaping keeps breaks, spaces and & in the texts from splitting the query; the address goes
    // in as it is.
    return "mailto:" + address + "?subject=" + uriEscapeData(kSubject) +
           "&body=" + uriEscapeData(body);
}

void mailsend::SendMail() {
    engine().url().open(mailUrl(engine().settings().get("support.mail"), engine().device()));
}

void mailsend::bind(ClassBuilder<mailsend>& b) {
    b.op<&mailsend::SendMail>().field<&mailsend::NewLineString>();
}

} // namespace bm::game
