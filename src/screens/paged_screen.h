// What the two paged screens, the packs and a pack's levels, share: the pager's dot that follows the swipe,
// and a bottom edge kept above the banner's space.
#pragma once

namespace pim {

class HorizontalScrollSnap;
class RectTransform;

// Puts the dot between the first page's mark and the last's, as far along as the pages have scrolled.
void FollowSwipe(RectTransform* dot, const RectTransform* first, const RectTransform* last,
                 const HorizontalScrollSnap* pages);
// Raises the screen's bottom edge to the top of the banner's space.
void SitAboveBanner(RectTransform* screen);

}  // namespace pim
