#pragma once
// Runs layout over a tree of rects: sizes bottom-up, then placement top-down,
// horizontal before vertical. Canvases rebuild every frame after LateUpdate;
// code that needs the result at once (a list that was just filled) calls
// ForceRebuildLayoutImmediate.
namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* root) { RebuildTree(root); }
    static void RebuildTree(RectTransform* root);
};

}  // namespace engine
