// Compiled with one layer's include paths and definitions: it fails when that
// layer could include a Qt header, so the rule "only the platform and the view
// know Qt" is kept by the build rather than by habit.
#if __has_include(<QWidget>) || __has_include(<QApplication>)
#error "a Qt Widgets header is reachable from a layer that must not know the view"
#endif
#ifndef BM_PROBE_WIDGETS_ONLY
#if __has_include(<QtWidgets/QWidget>) || __has_include(<QtGui/QImage>) || __has_include(<QImage>) || \
    __has_include(<QtCore/QString>) || __has_include(<QString>)
#error "a Qt header is reachable from a layer that must not know Qt"
#endif
#endif
