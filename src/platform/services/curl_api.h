// libcurl's functions, from the library loaded when the first request goes rather than when the program
// starts: libcurl and the two dozen libraries it brings (TLS, Kerberos, LDAP, SSH...) cost every launch a
// few milliseconds and megabytes, and a run without outside services never needs them.
#pragma once

#include <curl/curl.h>

#include <string>

namespace pim {

struct CurlApi {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_multi_poll) multi_poll = nullptr;
  decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;

  // The library of that name, loaded and initialised once for the whole process and never unloaded; none
  // when it or one of its functions can't be found, and `why` says which.
  static const CurlApi* Load(const std::string& library, std::string& why);
};

}  // namespace pim
