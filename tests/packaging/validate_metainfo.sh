#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Telvorin
# SPDX-License-Identifier: GPL-3.0-or-later
# Validates AppStream metainfo as software centres read it, with appstreamcli and
# without the network. AppStream 1.0 also asks for a home page, which the game has
# only when one is given when configuring (KOLTSEGRAD_HOMEPAGE): its absence is
# reported, not failed.
#
# usage: validate_metainfo.sh FILE
set -euo pipefail
overrides=()
version=$(appstreamcli --version | awk '{ print $NF }')
if dpkg --compare-versions "$version" ge 1.0; then
  overrides=(--override=url-homepage-missing=info)
fi
exec appstreamcli validate --no-net "${overrides[@]}" "$1"
