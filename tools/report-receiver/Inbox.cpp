/*
 * Serves the inbox: a static page with its script and style, a JSON list of reports, and a route
 * that sets a report's done mark. The page carries no reports; its script sends the token with
 * each call and builds the list from the JSON. Each handler first checks that a token is
 * configured, then the data routes check the caller's token before they touch the store. The mark
 * route goes on to check origin, content type and body. JSON answers and errors pass through
 * answer, which adds the common headers.
 */
#include "tools/report-receiver/Inbox.h"

#include "engine/core/json.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace bm::receiver {

namespace {
// The page: plain HTML; every text from the database is put in with textContent, never as
// markup, and the policy below forbids inline scripts and any outside fetch besides.
const char* const kPage = R"HTML(<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Brackenmoor inbox</title>
<link rel="stylesheet" href="/inbox/inbox.css">
<script src="/inbox/inbox.js" defer></script>
</head>
<body>
<h1>Brackenmoor inbox</h1>
<form id="login" hidden>
  <label>Token <input id="token" type="password" autocomplete="off" required></label>
  <button type="submit">Open</button>
  <p id="login-error" role="alert"></p>
</form>
<main id="inbox" hidden>
  <form id="search" role="search">
    <input id="q" type="search" placeholder="Search the texts" aria-label="Search the texts">
    <button type="submit">Search</button>
  </form>
  <p id="status" role="status"></p>
  <ol id="reports"></ol>
  <nav>
    <button id="prev" type="button">Newer</button>
    <span id="pageinfo"></span>
    <button id="next" type="button">Older</button>
  </nav>
</main>
</body>
</html>
)HTML";

// pre-wrap keeps a report's own line breaks, and overflow-wrap breaks long unspaced runs so they
// cannot widen the page. The done class is set by the script's row function.
const char* const kStyle =
    R"CSS(body { font: 16px/1.5 system-ui, sans-serif; margin: 1rem auto; max-width: 48rem; padding: 0 1rem; }
#reports { list-style: none; padding: 0; }
#reports li { border-bottom: 1px solid #ccc; padding: .5rem 0; }
#reports li.done .text { color: #777; }
.time { color: #555; font-size: .85rem; }
.text { white-space: pre-wrap; overflow-wrap: anywhere; margin: .25rem 0; }
nav { display: flex; gap: 1rem; align-items: center; }
)CSS";

// api adds the token to each call; on a 401 it drops the stored token, shows the login form and
// throws 'unauthorized', which show ignores because askToken has already told the user. A mark
// takes the state the server returns, and flips back if the call fails. The page buttons do not
// check their range themselves: load disables them at the first and last page. A new search goes
// back to page 1, since the old page number may not exist in the new result.
const char* const kScript = R"JS('use strict';
// The inbox: asks for the token once (kept for this visit only), then reads the reports a
// page at a time. Texts are set with textContent: a report is never markup.
const KEY = 'bm-inbox-token';
const state = { page: 1, q: '' };
const $ = (id) => document.getElementById(id);

function token() { return sessionStorage.getItem(KEY) || ''; }

function askToken(message) {
  $('inbox').hidden = true;
  $('login').hidden = false;
  $('login-error').textContent = message || '';
  $('token').focus();
}

async function api(path, init = {}) {
  const headers = Object.assign({ Authorization: 'Bearer ' + token() }, init.headers || {});
  const res = await fetch(path, Object.assign({}, init, { headers, cache: 'no-store' }));
  if (res.status === 401) {
    sessionStorage.removeItem(KEY);
    askToken('That token is not right.');
    throw new Error('unauthorized');
  }
  if (!res.ok) throw new Error(path + ': ' + res.status + ' ' + (await res.text()));
  return res.json();
}

function row(r) {
  const li = document.createElement('li');
  li.dataset.id = String(r.id);
  li.className = r.done ? 'done' : '';
  const time = document.createElement('div');
  time.className = 'time';
  time.textContent = '#' + r.id + ' ' + r.time;
  const text = document.createElement('div');
  text.className = 'text';
  text.textContent = r.text;
  const label = document.createElement('label');
  const box = document.createElement('input');
  box.type = 'checkbox';
  box.className = 'mark';
  box.checked = r.done;
  box.addEventListener('change', async () => {
    box.disabled = true;
    try {
      const out = await api('/inbox/reports/' + r.id + '/done', {
        method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify({ done: box.checked }),
      });
      li.className = out.done ? 'done' : '';
      box.checked = out.done;
    } catch (e) {
      box.checked = !box.checked;
      $('status').textContent = 'Could not change the mark: ' + e.message;
    } finally {
      box.disabled = false;
    }
  });
  label.append(box, ' read / done');
  li.append(time, text, label);
  return li;
}

async function load() {
  const params = new URLSearchParams({ page: String(state.page), q: state.q });
  const data = await api('/inbox/reports?' + params);
  $('login').hidden = true;
  $('inbox').hidden = false;
  $('reports').replaceChildren(...data.reports.map(row));
  $('status').textContent = data.total + (data.total === 1 ? ' report' : ' reports') +
    (state.q ? ' found for "' + state.q + '"' : '');
  $('pageinfo').textContent = 'page ' + data.page + ' of ' + Math.max(1, data.pages);
  $('prev').disabled = data.page <= 1;
  $('next').disabled = data.page >= data.pages;
}

function show() { load().catch((e) => { if (e.message !== 'unauthorized') $('status').textContent = e.message; }); }

document.addEventListener('DOMContentLoaded', () => {
  $('login').addEventListener('submit', (e) => {
    e.preventDefault();
    sessionStorage.setItem(KEY, $('token').value.trim());
    $('token').value = '';
    show();
  });
  $('search').addEventListener('submit', (e) => { e.preventDefault(); state.q = $('q').value; state.page = 1; show(); });
  $('prev').addEventListener('click', () => { state.page -= 1; show(); });
  $('next').addEventListener('click', () => { state.page += 1; show(); });
  if (token()) show(); else askToken();
});
)JS";

// Everything is denied by default, then only same-origin scripts, styles and fetches are let in.
// form-action 'none' does not stop the page's forms, because the script cancels their submission
// and uses fetch. An inline script or style added to the page would be blocked.
const char* const kPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; "
    "img-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

void secure(httplib::Response& res) {
    res.set_header("Cache-Control", "no-store");
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("X-Frame-Options", "DENY");
    res.set_header("Referrer-Policy", "no-referrer");
}

// The replace handler turns invalid UTF-8 into U+FFFD; by default dump throws on it, and one bad
// report text would fail the whole list.
void answer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    secure(res);
    res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
}

// HTTP requires a 401 to name the scheme it expects, hence the extra header.
void refuse(httplib::Response& res, int status, const std::string& why) {
    if (status == 401) res.set_header("WWW-Authenticate", "Bearer realm=\"inbox\"");
    answer(res, status, json{{"error", why}});
}

// A whole decimal number within [lo, hi], or none.
std::optional<long long> number(const std::string& s, long long lo, long long hi) {
    // At most 12 digits reach strtoll, so it cannot overflow. Signs, spaces and an empty string
    // are turned away here: "7" gives 7, while "+7" and "7 " give none.
    if (s.empty() || s.size() > 12 || s.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

json reportJson(const Report& r) {
    return json{{"id", r.id}, {"time", r.receivedAt}, {"text", r.text}, {"done", r.done}};
}
} // namespace

Expected<std::string> readTokenFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{path + ": cannot read the token file"};
    std::string line;
    std::getline(in, line);
    // Trimming \r as well lets a file with Windows line endings work. Spaces inside the token are
    // kept and count towards its length. An empty file or a blank first line gives npos and ends
    // in the same error as a short token.
    auto first = line.find_first_not_of(" \t\r\n"), last = line.find_last_not_of(" \t\r\n");
    if (first == std::string::npos || last - first + 1 < 16)
        return Error{path + ": the token must be at least 16 characters"};
    return Expected<std::string>(line.substr(first, last - first + 1));
}

// The length is checked first, so the loop's indexing stays in range: a 16-character token needs a
// header of exactly 7 + 16 = 23 characters. The loop gathers differences in diff instead of
// returning at the first one, so its duration does not show how many leading characters were
// right. An empty token matches nothing, and "Bearer " is matched with its exact case and single
// space.
bool bearerMatches(const std::string& authorization, const std::string& token) {
    const std::string prefix = "Bearer ";
    if (token.empty() || authorization.size() != prefix.size() + token.size()) return false;
    if (authorization.compare(0, prefix.size(), prefix) != 0) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < token.size(); ++i)
        diff |= static_cast<unsigned char>(authorization[prefix.size() + i] ^ token[i]);
    return diff == 0;
}

bool originAllowed(const std::string& origin, const std::string& host,
                   const std::vector<std::string>& allowed) {
    if (origin.empty() || origin == "null") return false;
    if (!allowed.empty()) return std::find(allowed.begin(), allowed.end(), origin) != allowed.end();
    if (host.empty()) return false;
    return origin == "http://" + host || origin == "https://" + host;
}

// The handlers keep a reference to store, so it must outlive the server's use of these routes.
// options is copied into each handler, so later changes to the caller's copy have no effect here.
void addInboxRoutes(httplib::Server& server, ReportStore& store, const InboxOptions& options) {
    auto off = [](httplib::Response& res) {
        refuse(res, 404, "the inbox is off: start the receiver with --token-file");
    };
    // On failure this has already written the 401, so the caller must return without touching the
    // response.
    auto authorized = [options](const httplib::Request& req, httplib::Response& res) {
        if (bearerMatches(req.get_header_value("Authorization"), options.token)) return true;
        refuse(res, 401, "a token is needed");
        return false;
    };
    // The page itself holds no data: without the token it comes with 401 and asks for it.
    server.Get("/inbox", [options, off](const httplib::Request& req, httplib::Response& res) {
        if (options.token.empty()) return off(res);
        bool ok = bearerMatches(req.get_header_value("Authorization"), options.token);
        // The page is sent in full even with the 401: a browser opening the address has no token
        // to send yet, and needs the login form to ask for one.
        res.status = ok ? 200 : 401;
        if (!ok) res.set_header("WWW-Authenticate", "Bearer realm=\"inbox\"");
        secure(res);
        res.set_header("Content-Security-Policy", kPolicy);
        res.set_content(kPage, "text/html; charset=utf-8");
    });
    // The script and style are served without a token, because the browser loads them through
    // plain tags that cannot carry the Authorization header.
    server.Get("/inbox/inbox.js", [options, off](const httplib::Request&, httplib::Response& res) {
        if (options.token.empty()) return off(res);
        secure(res);
        res.set_content(kScript, "text/javascript; charset=utf-8");
    });
    server.Get("/inbox/inbox.css", [options, off](const httplib::Request&, httplib::Response& res) {
        if (options.token.empty()) return off(res);
        secure(res);
        res.set_content(kStyle, "text/css; charset=utf-8");
    });
    server.Get("/inbox/reports", [&store, options, off, authorized](const httplib::Request& req,
                                                                    httplib::Response& res) {
        if (options.token.empty()) return off(res);
        if (!authorized(req, res)) return;
        // A missing page means the first one, but a present and empty "page=" is a 400. The upper
        // bound keeps the offset product below within 64 bits for any int page size.
        auto page = req.has_param("page") ? number(req.get_param_value("page"), 1, 1000000000) : 1;
        if (!page) return refuse(res, 400, "page must be a number from 1");
        ReportQuery q;
        q.search = req.get_param_value("q");
        q.limit = std::max(1, options.pageSize);
        // Pages count from 1: with 20 to a page, page 3 skips 40 reports. A page past the end is
        // not an error and gives an empty list with the real total.
        q.offset = (*page - 1) * q.limit;
        auto got = store.page(q);
        if (!got) return refuse(res, 500, got.error().message);
        json list = json::array();
        for (auto& r : got->reports) list.push_back(reportJson(r));
        // Rounds up: 41 reports at 20 to a page give (41 + 19) / 20 = 3 pages. No reports give 0
        // pages, which the script shows as "page 1 of 1".
        long long pages = (got->total + q.limit - 1) / q.limit;
        answer(res, 200,
               json{{"total", got->total}, {"page", *page}, {"pages", pages}, {"reports", list}});
    });
    server.Post(
        R"(/inbox/reports/(\d+)/done)",
        [&store, options, off, authorized](const httplib::Request& req, httplib::Response& res) {
            if (options.token.empty()) return off(res);
            if (!authorized(req, res)) return;
            // A request without an Origin header is refused too, so a command-line client must
            // send one to change a mark.
            if (!originAllowed(req.get_header_value("Origin"), req.get_header_value("Host"),
                               options.origins))
                return refuse(res, 403, "a mark is changed only from the inbox's own page");
            std::string type = req.get_header_value("Content-Type");
            // Parameters after the semicolon are ignored, so "application/json; charset=utf-8"
            // passes. HTML forms cannot send this type, and a script from another origin needs a
            // CORS preflight to do so.
            if (type.substr(0, type.find(';')) != "application/json")
                return refuse(res, 415, "expected application/json");
            // The route's pattern admits any run of digits, so the range is checked here: 0 or a
            // 13-digit id becomes a 400.
            auto id = number(req.matches[1], 1, 999999999999LL);
            auto body = parseJson(req.body, "the request");
            std::optional<bool> done;
            // The order of the tests matters: body must have parsed and be an object before "done"
            // is looked up. Whatever fails leaves done empty and ends in the 400 below.
            if (body && body->is_object() && body->contains("done")) done = asBool((*body)["done"]);
            if (!id || !done) return refuse(res, 400, "expected {\"done\": true or false}");
            // Two levels of result: an error means the store failed (500), while false means no
            // report has this id (404). The mark is set to the value sent, not toggled, so
            // repeating a request does no harm.
            auto changed = store.setDone(*id, *done);
            if (!changed) return refuse(res, 500, changed.error().message);
            if (!*changed) return refuse(res, 404, "no such report");
            answer(res, 200, json{{"id", *id}, {"done", *done}});
        });
}

} // namespace bm::receiver
