// Packaged files the browser build ships beside its data, fetched from the page's folder when first needed.
#pragma once

namespace pim {

// From now on Resources::Fetch asks the page for a missing packaged file (resources/NAME from the URL NAME
// beside the page, answered by the service worker's cache when offline) and keeps it in the program's files.
void FetchPackagedFilesFromThePage();

}  // namespace pim
