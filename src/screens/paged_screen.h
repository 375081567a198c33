// What the two paged screens, the packs and a pack's levels, share: the pager's dot that follows the swipe.
#pragma once

namespace pim {

class HorizontalScrollSnap;
class RectTransform;

// Puts the dot between the first page's mark and the last's, as far along as the pages have scrolled.
void FollowSwipe(RectTransform* dot, const RectTransform* first, const RectTransform* last,
                 const HorizontalScrollSnap* pages);

}  // namespace pim
