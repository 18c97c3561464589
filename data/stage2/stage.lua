-- Stage 2, "Tidewater": a grey sea under squalls. Wave riders come in swells, rain clouds
-- draw curtains with channels in them, whirlpools throw beads that stall and swing round at
-- the ship; the Leviathan rises last, with tidal walls, a turning whirl and a maelstrom, and
-- sinks back into the deep when its time is up.
-- The playfield is getMaxX() by getMaxY() units; heading 0 points down the screen, pi/2 right.
-- The stage script sits at (0, 0), so blOffset(x, y) in top places a launch on the field.

dofile("data/stage_kit.lua")
stageName = "Tidewater"

FOAM = {0.85, 0.95, 1.0}
TEAL = {0.3, 0.9, 0.85}
DEEP = {0.35, 0.55, 1.0}
CORAL = {1.0, 0.5, 0.4}
KELP = {0.6, 1.0, 0.4}
SAND = {1.0, 0.85, 0.55}

------------------------------------------------------------------------------------------
-- Scene 1: swells

-- Wave riders cross the field on a swell (a sine path) and fire aimed even fans (pairs at the
-- shipped rank) that frame the ship.
function swellRider()
  local t = getTurn()
  local dir = getSpeedX() >= 0 and 1 or -1
  setSpeed(dir * 1.3, 1.1 * math.cos(t * 0.05))
  if t > 20 and t % 30 < 6 and getX() > 10 and getX() < getMaxX() - 10 then
    shots(4, FOAM); blAim()
    fan(evenScaled(2), faster(1.3), 0, 0.22)
  end
  wait(5)
end

-- A rain cloud drifts across the top and lets fall slanted rain, a curtain with a channel at
-- id (the channel's centre x).
function rainCloud(channel)
  local x = getX()
  if (x < channel - 28 or x > channel + 28) and x > 4 and x < getMaxX() - 4 then
    shots(1, DEEP); blPlaneCoord()
    fire(0.15, faster(1.25))
    fire(-0.15, faster(1.0))
  end
  wait(period(7))
end

-- Buoys bob in, ring the bell with gap rings, and between the rings wind one slow spiral arm;
-- id gives its turning sense.
function bellBuoy(sense)
  local t = getTurn()
  if t < 70 then wait(70 - t) return end
  if t > 700 then leave(0, -0.8) return end
  setSpeed(0, 0.2 * math.sin(t * 0.05))
  if every(t, 30) then
    shots(4, TEAL)
    gapRing(scaled(12), faster(1.1), 0.15 * math.sin(t * 0.013))
  end
  if every(t, 7) then
    shots(3, KELP); blAbs()
    fire(faster(1.0), sense * t * 0.06)
  end
  wait(0)
end

-- Skimmers race down the side and fire an aimed stream of arrows at the ship.
function streamSkimmer()
  local t = getTurn()
  if t < 40 then wait(40 - t) return end
  if t < 50 then setSpeed(0, 0.3) end
  if t > 400 then leave(0, 1.6) return end
  shots(1, CORAL)
  stream(scaled(4), faster(2.4), 0.3)
  wait(period(160))
end

------------------------------------------------------------------------------------------
-- Scene 2: the undertow

-- A whirlpool sinks in and throws rings of beads that it holds; the beads brake and hang in
-- the water until the whirlpool pulls, then each swings round at the ship.
function whirlpool(sense)
  local t = getTurn()
  if t < 90 then wait(90 - t) return end
  if t < 92 then setSpeed(0, 0.05) end
  if t > 700 then leave(sense * 0.6, -0.8) return end
  local cycle = t % 120
  throwOrCall(cycle == 0, cycle == 80, "pull", function()
    holding("undertowBead", 3, TEAL); blAbs()
    ring(scaled(10), faster(1.6), sense * t * 0.01)
  end)
  if every(t, 24) then
    shots(4, FOAM)
    gapRing(scaled(8), faster(1.2), 0)
  end
  wait(0)
end

-- Undertow beads brake to a near stop and wait for the pull.
function undertowBead()
  brakeAndHang(60)
end

-- The pull: each bead turns on the ship, a little off, and speeds away.
function undertowBead_pull()
  if getLife() <= 0 then return end
  changeDirectionAim(0.25 * math.sin(getX()))
  changeSpeed(faster(1.5))
end

-- A breaker: a big shell that rolls down and, told by its parent, splits into a fan.
function breakerShell()
  wait(10000)
end

function breakerShell_split()
  if getLife() <= 0 then return end
  shots(4, SAND); blAbs()
  fan(scaled(7), faster(1.2), getDirection(), 0.28)
  vanish()
end

-- A reef gun sits low in the water and rolls breakers toward the ship, splitting them when
-- they are well on their way.
function reefGun(side)
  local t = getTurn()
  if t < 60 then wait(60 - t) return end
  if t < 62 then setSpeed(0, 0.1) end
  if t > 560 then leave(side * 1.3, 0.6) return end
  local cycle = t % 100
  throwOrCall(cycle == 0, cycle == 64, "split", function()
    holding("breakerShell", 2, SAND); blAim()
    fan(2, faster(1.1), 0, 0.6)
  end)
  wait(0)
end

-- Gulls weave down and drop short fans straight under themselves.
function gullDropper(phase)
  local t = getTurn()
  setSpeed(1.3 * math.sin(t * 0.04 + phase), 0.9)
  if t > 20 and math.floor(t / 8) % 5 == 0 and getY() < 280 then
    shots(3, FOAM); blAbs()
    fan(scaled(3), faster(1.4), 0, 0.35)
  end
  wait(7)
end

------------------------------------------------------------------------------------------
-- Scene 3: the Leviathan

-- The Leviathan: tidal walls while fresh, a turning whirl once hurt below 70 % of its life or
-- after turn 1150, the maelstrom below 35 % or after turn 2200; after turn 3200 it sinks away
-- through the bottom of the field.
function leviathan()
  threePhaseBoss(100, 3200, leviathan_sink, leviathan_roll,
                 function(t) return threePhases(t, 0.7, 1150, 0.35, 2200) end,
                 {leviathan_tidalWalls, leviathan_whirl, leviathan_maelstrom}, 1)
end

-- Rolls about the middle of the field, steering toward its place on the swell.
function leviathan_roll(t)
  setSpeed(swayX(t, 100, 70, 0.01), (82 + 8 * math.sin((t - 100) * 0.02) - getY()) * 0.05)
end

-- Phase 1: rows of beads roll down as walls, each with a channel that wanders to and fro
-- about the ship; aimed pairs keep it moving.
function leviathan_tidalWalls(t)
  if t % 80 < 2 then
    shots(4, TEAL)
    curtain(16, 300 / scaled(16), getPlayerX() + 45 * math.sin(t * 0.013), 24, faster(1.0))
  end
  if t % 16 < 2 then
    shots(4, FOAM); blAim()
    fan(2, faster(1.5), 0, 0.3)
  end
  if t % 30 < 2 then
    shots(3, KELP)
    gapRing(scaled(12), faster(1.1), 0)
  end
end

-- Phase 2: a whirl of three arms (each volley turned a little further) over gap rings.
function leviathan_whirl(t)
  if t % 8 < 2 then
    shots(3, DEEP)
    armsFrom(scaled(3), faster(1.2), t * 0.016)
  end
  if t % 36 < 2 then
    shots(4, KELP)
    gapRing(scaled(18), faster(1.0), 0.1 * math.sin(t * 0.02))
  end
  if t % 420 < 2 then
    shots(1, CORAL)
    stream(3, faster(2.2), 0.3)
  end
end

-- Phase 3: the maelstrom. Held beads spray out, brake, and at the Leviathan's call turn as
-- one on the ship; each returning bead reports back, and the Leviathan answers with a ring.
function leviathan_maelstrom(t)
  local cycle = t % 150
  throwOrCall(cycle < 60 and t % 6 < 2, cycle >= 100 and cycle < 102, "turn", function()
    holding("maelstromBead", 3, CORAL); blAbs()
    fire(faster(1.8), t * 0.1)
    fire(faster(1.8), t * 0.1 + PI)
  end)
  if t % 30 < 2 then
    shots(4, FOAM)
    gapRing(scaled(14), faster(1.1), 0)
  end
end

function maelstromBead()
  brakeAndHang(50)
end

function maelstromBead_turn()
  if getLife() <= 0 then return end
  local off = math.sin(getY() * 0.7)
  changeDirectionAim((off >= 0 and 1 or -1) * (0.12 + 0.25 * math.abs(off)))
  changeSpeed(faster(1.3))
  noticeParent("turned")
end

-- Answers the first bead of each turn with a short even fan of big drops.
function leviathan_turned()
  if not firstCallThisTurn() then return end
  shots(2, SAND); blAim()
  fan(evenScaled(4), faster(1.1), 0, 0.3)
end

-- Time is up: the Leviathan sends its stalled beads on their way and sinks through the bottom
-- of the field.
function leviathan_sink()
  bossLeaves(1.2, 2, "turn")
end

function leviathan_quit()
  bossDestroyed()
end

------------------------------------------------------------------------------------------
-- The timeline

-- A whirlpool lost: the sea answers with a swell of riders from the other side.
function top_whirlpoolDown()
  for i = 0, 2 do
    enemy("swellRider", 2, FOAM, 6, getMaxX() + 8, 70 + 25 * i, -1.3, 0)
  end
end

-- A whirlpool lost lets go of the beads it still holds.
function whirlpool_quit(sense)
  noticeChilden("pull")
  noticeParent("whirlpoolDown")
end

-- A swell: riders enter one after another from one side.
function swell(fromLeft, height, count)
  oneByOne(count, 16, function()
    if fromLeft then
      enemy("swellRider", 2, FOAM, 6, -8, height, 1.3, 0)
    else
      enemy("swellRider", 2, FOAM, 6, getMaxX() + 8, height, -1.3, 0)
    end
  end)
end

function gulls(count)
  oneByOne(count, 40, function(i)
    enemy("gullDropper", 52, FOAM, 12, 40 + (i * 83) % 220, -8, 0, 0.9, i)
  end)
end

function top()
  newScene()
  pause(90)
  swell(true, 70, 6)
  pause(60)
  swell(false, 110, 6)
  pause(60)
  enemy("rainCloud", 50, DEEP, 90, -8, 30, 0.9, 0, 210)
  pause(200)
  enemy("bellBuoy", 51, TEAL, 55, 70, -8, 0, 1.0, 1)
  enemy("bellBuoy", 51, TEAL, 55, 230, -8, 0, 1.0, -1)
  pause(300)
  swell(true, 140, 5)
  pause(200)
  enemy("streamSkimmer", 52, CORAL, 20, 25, -8, 0, 1.5)
  enemy("streamSkimmer", 52, CORAL, 20, 275, -8, 0, 1.5)
  pause(200)
  gulls(4)
  pause(100)
  enemy("rainCloud", 50, DEEP, 90, getMaxX() + 8, 30, -0.9, 0, 80)
  pause(150)
  swell(false, 90, 6)
  pause(150)
  enemy("bellBuoy", 51, TEAL, 55, 150, -8, 0, 1.0, 1)
  pause(250)
  swell(true, 60, 5)
  pause(150)
  enemy("streamSkimmer", 52, CORAL, 20, 150, -8, 0, 1.5)
  gulls(3)
  pause(300)

  newScene()
  pause(60)
  enemy("whirlpool", 53, TEAL, 80, 100, -8, 0, 1.0, 1)
  pause(150)
  enemy("reefGun", 52, SAND, 24, 250, -8, 0, 1.0, 1)
  pause(200)
  swell(false, 80, 6)
  pause(200)
  enemy("whirlpool", 53, TEAL, 80, 210, -8, 0, 1.0, -1)
  enemy("reefGun", 52, SAND, 24, 40, -8, 0, 1.0, -1)
  pause(300)
  gulls(4)
  pause(150)
  enemy("rainCloud", 50, DEEP, 90, -8, 30, 0.9, 0, 150)
  pause(200)
  enemy("streamSkimmer", 52, CORAL, 20, 40, -8, 0, 1.5)
  swell(true, 120, 5)
  pause(200)
  enemy("bellBuoy", 51, TEAL, 55, 90, -8, 0, 1.0, -1)
  enemy("bellBuoy", 51, TEAL, 55, 210, -8, 0, 1.0, 1)
  pause(400)
  enemy("reefGun", 52, SAND, 24, 150, -8, 0, 1.0, 1)
  pause(300)

  bossScene("leviathan", 50, 1800, {0.4, 0.75, 0.95}, 0.9, 30, nil, 120, "Leviathan")
  stageEnd()
end
