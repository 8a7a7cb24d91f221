#pragma once
// The maker's inbox at /inbox: a page listing the reports newest first, with paging, a
// search and a read/done mark kept in the database. The page and its data answer only to
// "Authorization: Bearer TOKEN"; a change of mark also needs the page's own Origin.
#include "tools/report-receiver/ReportStore.h"

#include <httplib.h>

#include <string>
#include <vector>

namespace bm::receiver {

struct InboxOptions {
    std::string token;                // empty: the inbox is off (404)
    std::vector<std::string> origins; // allowed for changes; empty: http(s)://HOST of the request
    int pageSize = 20;
};

// Reads the token from its file: the first line, without surrounding spaces; an error when
// the file cannot be read or the token is shorter than 16 characters.
Expected<std::string> readTokenFile(const std::string& path);

// True when the header is "Bearer TOKEN" with this token (compared in constant time).
bool bearerMatches(const std::string& authorization, const std::string& token);

// True when origin may change marks: one of the allowed ones, or, when none are given,
// http:// or https:// followed by the request's Host.
bool originAllowed(const std::string& origin, const std::string& host,
                   const std::vector<std::string>& allowed);

// Adds the inbox's routes (before any catch-all route).
void addInboxRoutes(httplib::Server& server, ReportStore& store, const InboxOptions& options);

} // namespace bm::receiver
