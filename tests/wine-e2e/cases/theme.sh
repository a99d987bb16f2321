# The user's light app mode: the program starts and shows its window as in dark mode, as the
# window's own colours are set on it and no theme replaces them.
case_light_app_mode() {
    set_apps_use_light_theme 1
    track_cleanup wine_tool reg delete "$PERSONALIZE" /v AppsUseLightTheme /f
    launch_exe
    wait_for 20 shows_dark_window_with_host || fail "no dark window with a host name: $(tr '\n' ';' <"$CASE_DIR/picture.txt")"
}
