# Private mount namespaces: what the program sees of the file system is changed for it alone,
# and the mounts end with it.

# Sets MOUNT_PREFIX to a command prefix that runs the shell commands given, then the rest of
# the command line, in a private mount namespace.
with_private_mounts() {
    [ "$(id -u)" -eq 0 ] || skip "private mounts need root"
    require_tools unshare mount
    local problem
    problem=$(unshare -m --propagation private true 2>&1) || fail "as root, cannot make a mount namespace: $problem"
    MOUNT_PREFIX=(unshare -m --propagation private sh -ec "$1"'; exec "$@"' sh)
}
